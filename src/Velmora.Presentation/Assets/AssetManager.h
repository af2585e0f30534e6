#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Foundation/Reactive/Subscription.h"
#include "Platform/Render/PictureCache.h"
#include "Platform/Resources/Resources.h"
#include "Platform/Templates/TemplateLoader.h"
#include "UIKit/IAssetSource.h"
#include "UIKit/TemplateAssetSource.h"
#include "Velmora.Presentation/Assets/ISpriteCacheManagement.h"

namespace Velmora::Presentation {

// The one place that loads pictures. A picture stays cached while anyone retains it and is
// freed when the last holder releases it; pictures nobody retains are kept too, but only a
// few, the oldest going first. Templates are kept until Clear.
class AssetManager final : public UIKit::IAssetSource, public ISpriteCacheManagement {
public:
    // Unretained pictures beyond this many make the next load unload the oldest of them.
    static constexpr std::size_t MaxUnretainedSprites = 10;

    AssetManager(Platform::Resources& resources, Platform::TemplateLoader& templates, Platform::PictureCache& pictures);
    AssetManager(const AssetManager&) = delete;
    AssetManager& operator=(const AssetManager&) = delete;
    ~AssetManager() override;

    void Initialize();
    void Dispose();

    const Platform::GameObject* GetObjectTemplate(std::string_view assetPath) override;
    std::string GetTextAsset(std::string_view assetPath) override { return resources_.LoadText(assetPath); }
    std::vector<Platform::ResourceFolder::TextResource> GetTextAssets(std::string_view folderPath) override {
        return resources_.LoadTexts(folderPath);
    }
    UIKit::SpritePtr GetSprite(std::string_view assetPath) override;
    std::shared_ptr<UIKit::SpriteStream> GetSpriteAsObservable(std::string_view assetPath) override;

    void Retain(const UIKit::SpritePtr& sprite) override;
    void Release(const UIKit::SpritePtr& sprite) override;

    void ManageAutoUnload();
    void UnloadSprite(const UIKit::SpritePtr& sprite);
    void Clear();

    // What is held now.
    std::size_t CachedCount() const { return spriteCache.size(); }
    bool IsCached(std::string_view assetPath) const { return spriteCache.find(assetPath) != spriteCache.end(); }
    // The retain count of a cached sprite; -1 when it is not cached.
    int RetainCount(const UIKit::SpritePtr& sprite) const;
    bool IsLoading(std::string_view assetPath) const {
        return loadingObservables.find(assetPath) != loadingObservables.end();
    }

private:
    void Cache(const std::string& path, const UIKit::SpritePtr& sprite);

    Platform::Resources& resources_;
    Platform::PictureCache& pictures_;

    std::map<std::string, UIKit::SpritePtr, std::less<>> spriteCache;
    UIKit::TemplateAssetSource templateCache;
    std::map<std::string, std::shared_ptr<UIKit::SpriteStream>, std::less<>> loadingObservables;
    std::map<const UIKit::Sprite*, int> spriteCacheRetain;
    // Cached paths, oldest load first: which unretained picture goes first.
    std::vector<std::string> loadOrder_;
    Foundation::CompositeSubscription disposables;  // last: running loads stop first
};

}  // namespace Velmora::Presentation
