#pragma once

#include <string>
#include <string_view>

#include "Platform/Render/Color.h"
#include "UIKit/UIComponent.h"

namespace Platform {
class Image;
}

namespace UIKit {

// Something that shows whether it is the selected one (a tab, a page dot, a chosen option).
class ISelectable {
public:
    virtual ~ISelectable() = default;
    virtual bool IsSelected() const = 0;
    virtual void SetIsSelected(bool value) = 0;
};

// An image with a selected look: another picture (SpriteSwap) or another colour (ColorSwap).
// The image's own picture and colour, as they are when it is first selected or deselected, are
// its unselected look. "isSelected" in a template is shown when the image wakes.
class UISelectableImage : public Platform::Reflected<UISelectableImage, UIComponent>, public ISelectable {
public:
    static constexpr std::string_view TypeName = "UISelectableImage";
    static void DescribeFields(Platform::FieldTable<UISelectableImage>& table);

    enum class Transition { ColorSwap = 0, SpriteSwap = 1 };

    bool IsSelected() const override { return isSelected; }
    void SetIsSelected(bool value) override;
    // The image it changes: transitionTargetGraphic, else the first image inside it.
    Platform::Image* Target();

    Platform::Image* transitionTargetGraphic = nullptr;
    Transition transition = Transition::ColorSwap;
    Platform::Color selectedColor{1.0F, 1.0F, 1.0F, 1.0F};
    std::string selectedSprite;
    bool isSelected = false;

protected:
    void Awake() override;

private:
    bool spriteInitialized_ = false;
    std::string defaultSprite_;
    Platform::Color defaultColor_{1.0F, 1.0F, 1.0F, 1.0F};
};

}  // namespace UIKit
