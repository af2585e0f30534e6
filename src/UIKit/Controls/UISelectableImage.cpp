/*
 * Switches an image between its own look and a selected one. SetIsSelected does all the work: it
 * finds the image, records the unselected look once, then applies the sprite or the colour. Awake
 * goes through it too, for an image that starts selected.
 */
#include "UIKit/Controls/UISelectableImage.h"

#include "Platform/Render/Image.h"
#include "Platform/Scene/GameObject.h"

namespace UIKit {

void UISelectableImage::DescribeFields(Platform::FieldTable<UISelectableImage>& table) {
    table.Field("transitionTargetGraphic", &UISelectableImage::transitionTargetGraphic)
        .Field("transition", &UISelectableImage::transition,
               Platform::EnumDecoder<Transition>(
                   {{"ColorSwap", Transition::ColorSwap}, {"SpriteSwap", Transition::SpriteSwap}}))
        .Field("selectedColor", &UISelectableImage::selectedColor)
        .Field("selectedSprite", &UISelectableImage::selectedSprite)
        .Field("isSelected", &UISelectableImage::isSelected);
}

Platform::Image* UISelectableImage::Target() {
    if (transitionTargetGraphic == nullptr) {
        transitionTargetGraphic = Owner().GetComponentInChildren<Platform::Image>(true);
    }
    return transitionTargetGraphic;
}

void UISelectableImage::Awake() {
    // An unselected image is left untouched, and its look is recorded only at the first
    // SetIsSelected.
    if (isSelected) {
        SetIsSelected(true);
    }
}

void UISelectableImage::SetIsSelected(bool value) {
    Platform::Image* image = Target();
    // Must run before the first change, or the selected look would be taken for the default.
    // Without an image nothing is marked, so a later call can still record it.
    if (image != nullptr && !spriteInitialized_) {
        spriteInitialized_ = true;
        defaultSprite_ = image->Sprite();
        defaultColor_ = image->GetColor();
    }
    // Set even when there is no image, so IsSelected answers the last value asked for.
    isSelected = value;
    if (image == nullptr) {
        return;
    }
    switch (transition) {
        case Transition::SpriteSwap:
            image->SetSprite(value ? selectedSprite : defaultSprite_);
            break;
        case Transition::ColorSwap:
            image->SetColor(value ? selectedColor : defaultColor_);
            break;
    }
}

}  // namespace UIKit
