#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "Platform/Render/Color.h"
#include "Platform/UI/Button.h"

namespace Platform {
class Graphic;
class Text;
}  // namespace Platform

namespace UIKit {

enum class TitleColorTransition { UseTargetGraphicsColorTint = 0, None = 1, ColorTint = 2, ColorSwap = 3 };
enum class OptionalGraphicColorTransition { UseTargetGraphicsColorTint = 0, None = 1, ColorTint = 2 };

// A button with a title. When it is disabled it dims its title and its other graphics (an icon,
// a badge) as well as its background, and gives them back their own colours exactly when it
// is enabled again, however often that happens.
class UITitledButton : public Platform::Reflected<UITitledButton, Platform::Button> {
public:
    static constexpr std::string_view TypeName = "UITitledButton";
    static void DescribeFields(Platform::FieldTable<UITitledButton>& table);

    // The first text inside the button when the template names none.
    Platform::Text* TitleText();
    // Warns and does nothing when the button has no title text.
    void SetTitle(std::string title);

    Platform::Text* titleText = nullptr;
    TitleColorTransition titleColorTransition = TitleColorTransition::UseTargetGraphicsColorTint;
    Platform::Color titleDisableTintColor{0.784F, 0.784F, 0.784F, 0.5F};
    Platform::Color titleDisableSwapColor{0.784F, 0.784F, 0.784F, 0.5F};
    OptionalGraphicColorTransition optionalGraphicColorTransition =
        OptionalGraphicColorTransition::UseTargetGraphicsColorTint;
    Platform::Color optionalGraphicDisableTintColor{0.784F, 0.784F, 0.784F, 0.5F};

protected:
    void Awake() override;
    void DoStateTransition(Platform::SelectionState state) override;

private:
    void DimTitle();
    void DimOptionalGraphics();
    void Restore();
    void RestoreOptionalGraphics();
    // The button's own disabled tint, when its transition is a colour tint.
    std::optional<Platform::Color> DisabledTint() const;

    std::optional<Platform::Color> titleDefaultColor_;
    std::map<Platform::Graphic*, Platform::Color> optionalGraphicDefaultColors_;
};

}  // namespace UIKit
