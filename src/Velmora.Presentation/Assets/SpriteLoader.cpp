/*
 * Swaps the picture on an image while holding one retain for it. SetAssetPath fetches the new
 * sprite, gives the old one back, then shows and retains the new one. OnDestroy and the destructor
 * both end in ReleaseRetained.
 */
#include "Velmora.Presentation/Assets/SpriteLoader.h"

#include <stdexcept>
#include <utility>

#include "Foundation/Log/Log.h"
#include "Platform/Scene/GameObject.h"
#include "UIKit/UIContext.h"
#include "Velmora.Presentation/Assets/SpriteExtension.h"

namespace Velmora::Presentation {

SpriteLoader& SpriteLoader::AddTo(Platform::Image& image) {
    return image.Owner().AddComponent<SpriteLoader>();
}

SpriteLoader::~SpriteLoader() {
    // An object that never entered a scene is torn down without OnDestroy.
    ReleaseRetained();
}

void SpriteLoader::SetAssetPath(std::string_view assetPath) {
    auto* image = GetComponent<Platform::Image>();
    if (image == nullptr) {
        Foundation::Log::Warning("SpriteLoader : {} has no image to show {} on.", Owner().Path(), assetPath);
        return;
    }
    UIKit::IAssetSource* source = UIKit::UIContext::Main().AssetSource();
    if (source == nullptr) {
        throw std::logic_error("SpriteLoader : no asset source is installed in the UI context.");
    }
    UIKit::SpritePtr sprite = source->GetSprite(assetPath);
    // Asking again for the held sprite leaves its single retain as it is.
    if (sprite == retainedSprite) {
        return;
    }
    ReleaseRetained();
    image->SetSprite(sprite->Path());
    retainedSprite = SpriteExtension::Retain(sprite);
}

void SpriteLoader::ReleaseRetained() {
    if (retainedSprite) {
        // The member is emptied before the release, so the destructor finds nothing left to give
        // back after OnDestroy.
        SpriteExtension::Release(std::exchange(retainedSprite, nullptr));
    }
}

}  // namespace Velmora::Presentation
