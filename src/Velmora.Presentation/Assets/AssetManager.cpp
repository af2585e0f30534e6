#include "Velmora.Presentation/Assets/AssetManager.h"

#include <algorithm>
#include <stdexcept>

#include "UIKit/UIViewBundle.h"
#include "Velmora.Presentation/Assets/SpriteExtension.h"
#include "Velmora.Presentation/Assets/UISpriteBundle.h"

namespace Velmora::Presentation {

AssetManager::AssetManager(Platform::Resources& resources, Platform::TemplateLoader& templates,
                           Platform::PictureCache& pictures)
    : resources_(resources), pictures_(pictures), templateCache(templates) {}

AssetManager::~AssetManager() {
    // Loaders that outlive the manager must not call into it.
    SpriteExtension::UnRegiister(*this);
}

void AssetManager::Initialize() {
    SpriteExtension::Register(*this);
}

void AssetManager::Dispose() {
    Clear();
    SpriteExtension::UnRegiister(*this);
    disposables.Dispose();
}

const Platform::GameObject* AssetManager::GetObjectTemplate(std::string_view assetPath) {
    return templateCache.GetObjectTemplate(assetPath);
}

UIKit::SpritePtr AssetManager::GetSprite(std::string_view assetPath) {
    if (const auto found = spriteCache.find(assetPath); found != spriteCache.end()) {
        return found->second;
    }
    ManageAutoUnload();
    // Throws "not found : <path>" for a path that holds no picture.
    auto sprite = std::make_shared<UIKit::Sprite>(std::string(assetPath), pictures_.Get(assetPath));
    Cache(sprite->Path(), sprite);
    return sprite;
}

std::shared_ptr<UIKit::SpriteStream> AssetManager::GetSpriteAsObservable(std::string_view assetPath) {
    if (const auto found = spriteCache.find(assetPath); found != spriteCache.end()) {
        return UIKit::SpriteStream::Of(found->second);
    }
    if (const auto loading = loadingObservables.find(assetPath); loading != loadingObservables.end()) {
        return loading->second;
    }
    ManageAutoUnload();
    auto stream = std::make_shared<UIKit::SpriteStream>();
    const std::string path(assetPath);
    loadingObservables.emplace(path, stream);

    auto fail = [this, path, stream](const std::exception_ptr& cause) {
        if (stream->IsDone()) {
            // A subscriber threw while hearing of the sprite: that is its error, not the load's.
            std::rethrow_exception(cause);
        }
        loadingObservables.erase(path);
        try {
            try {
                std::rethrow_exception(cause);
            } catch (...) {
                std::throw_with_nested(std::runtime_error("Asset load failed."));
            }
        } catch (...) {
            stream->Fail(std::current_exception());
        }
    };
    auto done = [this, path, stream](const Platform::PictureResource&) {
        // The renderer's cache decodes from the file; the load above only checked that it is a
        // picture and moved the wait to a later frame. A broken file fails the stream.
        auto texture = pictures_.Get(path);
        loadingObservables.erase(path);
        // A synchronous request may have cached the path meanwhile; everyone gets that sprite,
        // so what they retain is what the cache counts.
        UIKit::SpritePtr sprite;
        if (const auto cached = spriteCache.find(path); cached != spriteCache.end()) {
            sprite = cached->second;
        } else {
            sprite = std::make_shared<UIKit::Sprite>(path, std::move(texture));
            Cache(path, sprite);
        }
        stream->Yield(sprite);
    };
    disposables += resources_.LoadPictureAsync(path, std::move(done), std::move(fail));
    return stream;
}

void AssetManager::Cache(const std::string& path, const UIKit::SpritePtr& sprite) {
    spriteCache.emplace(path, sprite);
    spriteCacheRetain.try_emplace(sprite.get(), 0);
    loadOrder_.push_back(path);
}

int AssetManager::RetainCount(const UIKit::SpritePtr& sprite) const {
    const auto found = spriteCacheRetain.find(sprite.get());
    return found == spriteCacheRetain.end() ? -1 : found->second;
}

void AssetManager::Retain(const UIKit::SpritePtr& sprite) {
    if (const auto found = spriteCacheRetain.find(sprite.get()); found != spriteCacheRetain.end()) {
        ++found->second;
    }
}

void AssetManager::Release(const UIKit::SpritePtr& sprite) {
    const auto found = spriteCacheRetain.find(sprite.get());
    if (found == spriteCacheRetain.end()) {
        return;
    }
    if (--found->second <= 0) {
        UnloadSprite(sprite);
    }
}

void AssetManager::ManageAutoUnload() {
    std::size_t unretained = 0;
    const UIKit::SpritePtr* oldest = nullptr;
    for (const auto& path : loadOrder_) {
        const auto& sprite = spriteCache.find(path)->second;
        if (spriteCacheRetain.at(sprite.get()) <= 0) {
            ++unretained;
            if (oldest == nullptr) {
                oldest = &sprite;
            }
        }
    }
    if (unretained > MaxUnretainedSprites) {
        // A copy: unloading erases the cache entry the pointer refers to.
        UnloadSprite(UIKit::SpritePtr(*oldest));
    }
}

void AssetManager::UnloadSprite(const UIKit::SpritePtr& sprite) {
    const auto path = std::find_if(loadOrder_.begin(), loadOrder_.end(),
                                   [&](const std::string& p) { return spriteCache.find(p)->second == sprite; });
    if (path == loadOrder_.end()) {
        return;
    }
    spriteCacheRetain.erase(sprite.get());
    spriteCache.erase(*path);
    loadOrder_.erase(path);
    sprite->Unload();
}

void AssetManager::Clear() {
    for (const auto& [path, sprite] : spriteCache) {
        sprite->Unload();
    }
    spriteCache.clear();
    templateCache.Clear();
    // The bundles point into the templates just dropped; they reload on their next use.
    UIKit::UIViewBundle::ResetMain();
    UISpriteBundle::ResetMain();
    loadingObservables.clear();
    spriteCacheRetain.clear();
    loadOrder_.clear();
    disposables.Dispose();
    // Pictures still on screen keep their own hold; everything else the renderer drops now.
    pictures_.Clear();
}

}  // namespace Velmora::Presentation
