/*
 * Shows a picture through a child image that Picture() creates on its first call and hands back
 * afterwards. Setting a path or colour may therefore create the child, while reading the colour
 * doesn't.
 */
#include "Velmora.Presentation/CharacterSelect/CharacterGraphic.h"

#include "Platform/Render/Image.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/RectTransform.h"
#include "Velmora.Presentation/Assets/ImageExtention.h"

namespace Velmora::Presentation {

Platform::Image& CharacterGraphic::Picture() {
    if (image_ == nullptr) {
        Platform::GameObject& child = Owner().CreateChild("Picture", Platform::TransformKind::Rect);
        if (auto* rect = child.GetRectTransform()) rect->Stretch();
        image_ = &child.AddComponent<Platform::Image>();
        image_->preserveAspect = true;
        image_->raycastTarget = false;
    }
    return *image_;
}

void CharacterGraphic::SetAssetPath(std::string path) {
    // A repeated path returns early, so the sprite isn't loaded again.
    if (path == assetPath_) return;
    assetPath_ = std::move(path);
    ImageExtention::LoadSprite(Picture(), assetPath_);
}

Platform::Color CharacterGraphic::Color() const {
    // White is reported until there is an image.
    return image_ == nullptr ? Platform::Color{1, 1, 1, 1} : image_->color;
}

void CharacterGraphic::SetColor(Platform::Color color) {
    Picture().SetColor(color);
}

}  // namespace Velmora::Presentation
