/*
 * Shows a picture by giving its path to the image's SpriteLoader.
 */
#include "Velmora.Presentation/Assets/ImageExtention.h"

#include "Platform/Scene/GameObject.h"
#include "Velmora.Presentation/Assets/SpriteLoader.h"

namespace Velmora::Presentation {

void ImageExtention::LoadSprite(Platform::Image& image, std::string_view assetPath) {
    // An existing loader is reused, so repeated calls change its path instead of stacking up
    // loaders.
    auto* loader = image.GetComponent<SpriteLoader>();
    if (loader == nullptr) {
        loader = &SpriteLoader::AddTo(image);
    }
    loader->SetAssetPath(assetPath);
}

}  // namespace Velmora::Presentation
