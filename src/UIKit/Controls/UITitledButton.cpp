/*
 * Extends the button's state change to its title and its other graphics. Entering the disabled
 * state records each original colour before dimming it, and any other state writes the recorded
 * colours back and forgets them. The title and the other graphics are kept apart, each with its
 * own transition mode, but both can borrow the button's own disabled tint.
 */
#include "UIKit/Controls/UITitledButton.h"

#include "Foundation/Log/Log.h"
#include "Platform/Render/Graphic.h"
#include "Platform/Render/Text.h"
#include "Platform/Scene/GameObject.h"

namespace UIKit {

namespace {
constexpr std::string_view kNotColorTint = "UITitltedButton : Button transition type is not color tint.";
}  // namespace

void UITitledButton::DescribeFields(Platform::FieldTable<UITitledButton>& table) {
    using Platform::EnumDecoder;
    table.Field("titleText", &UITitledButton::titleText)
        .Field("titleColorTransition", &UITitledButton::titleColorTransition,
               EnumDecoder<TitleColorTransition>(
                   {{"UseTargetGraphicsColorTint", TitleColorTransition::UseTargetGraphicsColorTint},
                    {"None", TitleColorTransition::None},
                    {"ColorTint", TitleColorTransition::ColorTint},
                    {"ColorSwap", TitleColorTransition::ColorSwap}}))
        .Field("titleDisableTintColor", &UITitledButton::titleDisableTintColor)
        .Field("titleDisableSwapColor", &UITitledButton::titleDisableSwapColor)
        .Field("optionalGraphicColorTransition", &UITitledButton::optionalGraphicColorTransition,
               EnumDecoder<OptionalGraphicColorTransition>(
                   {{"UseTargetGraphicsColorTint", OptionalGraphicColorTransition::UseTargetGraphicsColorTint},
                    {"None", OptionalGraphicColorTransition::None},
                    {"ColorTint", OptionalGraphicColorTransition::ColorTint}}))
        .Field("optionalGraphicDisableTintColor", &UITitledButton::optionalGraphicDisableTintColor);
}

void UITitledButton::Awake() {
    Button::Awake();
    // Called for its side effect: it fills titleText when the template named none.
    TitleText();
}

Platform::Text* UITitledButton::TitleText() {
    if (titleText == nullptr) {
        titleText = Owner().GetComponentInChildren<Platform::Text>(true);
    }
    return titleText;
}

void UITitledButton::SetTitle(std::string title) {
    // The call also looks the text up, so titleText can be used directly below.
    if (TitleText() == nullptr) {
        Foundation::Log::Warning("UITitledButton : Title Text is none.");
        return;
    }
    titleText->SetText(std::move(title));
}

// Empty when the button does not use a colour tint; callers then warn and leave the colours alone.
// The multiplier goes into all four channels, so it scales alpha as well.
std::optional<Platform::Color> UITitledButton::DisabledTint() const {
    if (transition != Platform::Transition::ColorTint) {
        return std::nullopt;
    }
    return disabledColor * Platform::Color(colorMultiplier, colorMultiplier, colorMultiplier, colorMultiplier);
}

void UITitledButton::DoStateTransition(Platform::SelectionState state) {
    // The base class handles the button's own transition first. Every state but Disabled then
    // restores, which does nothing if nothing was dimmed.
    Button::DoStateTransition(state);
    if (state == Platform::SelectionState::Disabled) {
        DimTitle();
        DimOptionalGraphics();
    } else {
        Restore();
    }
}

void UITitledButton::DimTitle() {
    // Restored first, so that dimming twice never dims the dimmed colour.
    if (titleDefaultColor_ && titleText != nullptr) {
        titleText->SetColor(*titleDefaultColor_);
    }
    // Forgotten even when the title is gone, so that an old colour is never put on another text.
    titleDefaultColor_.reset();
    if (TitleText() == nullptr) {
        return;
    }
    const Platform::Color original = titleText->GetColor();
    // Recorded in every mode, even None. A colour given to the title while the button is disabled
    // is therefore replaced by this one on restore.
    titleDefaultColor_ = original;
    switch (titleColorTransition) {
        case TitleColorTransition::UseTargetGraphicsColorTint:
            if (const auto tint = DisabledTint()) {
                titleText->SetColor(original * *tint);
            } else {
                Foundation::Log::Warning(kNotColorTint);
            }
            break;
        case TitleColorTransition::ColorTint:
            // A white title becomes 0.784 with alpha 0.5 under the default tint. Dimmed again
            // without the restore above, it would fall to about 0.615 and 0.25.
            titleText->SetColor(original * titleDisableTintColor);
            break;
        case TitleColorTransition::ColorSwap:
            // Replaces the colour outright, so the original has no part in the result.
            titleText->SetColor(titleDisableSwapColor);
            break;
        case TitleColorTransition::None:
            break;
    }
}

void UITitledButton::RestoreOptionalGraphics() {
    if (optionalGraphicDefaultColors_.empty()) {
        return;
    }
    // Only graphics still inside the button: one removed meanwhile is gone, not restored.
    for (Platform::Graphic* graphic : Owner().GetComponentsInChildren<Platform::Graphic>(true)) {
        // The recorded pointers serve only as keys to compare; the graphic written to comes from
        // the fresh search, so a destroyed one is never touched.
        if (const auto found = optionalGraphicDefaultColors_.find(graphic);
            found != optionalGraphicDefaultColors_.end()) {
            graphic->SetColor(found->second);
        }
    }
    // Emptied even if some graphics were not found, so the next dimming records current colours.
    optionalGraphicDefaultColors_.clear();
}

void UITitledButton::DimOptionalGraphics() {
    // Comes before the None check, so switching the mode to None while disabled still gives back
    // colours dimmed earlier.
    RestoreOptionalGraphics();
    if (optionalGraphicColorTransition == OptionalGraphicColorTransition::None) {
        return;
    }
    for (Platform::Graphic* graphic : Owner().GetComponentsInChildren<Platform::Graphic>(true)) {
        // The background belongs to the button's own transition and the title to DimTitle, which
        // has run by now and filled titleText. Tinting them here would dim them twice.
        if (graphic == targetGraphic || graphic == titleText) {
            continue;
        }
        const Platform::Color original = graphic->GetColor();
        if (optionalGraphicColorTransition == OptionalGraphicColorTransition::ColorTint) {
            optionalGraphicDefaultColors_[graphic] = original;
            graphic->SetColor(original * optionalGraphicDisableTintColor);
            continue;
        }
        const auto tint = DisabledTint();
        // The tint is the same for every graphic, so the first miss ends the loop with one warning
        // and nothing recorded. A button without other graphics never gets here and does not warn.
        if (!tint) {
            Foundation::Log::Warning(kNotColorTint);
            return;
        }
        optionalGraphicDefaultColors_[graphic] = original;
        graphic->SetColor(original * *tint);
    }
}

// May run at every state change: both records are emptied after use, so a second call in a row
// changes no colour.
void UITitledButton::Restore() {
    if (titleDefaultColor_ && titleText != nullptr) {
        titleText->SetColor(*titleDefaultColor_);
    }
    titleDefaultColor_.reset();
    RestoreOptionalGraphics();
}

}  // namespace UIKit
