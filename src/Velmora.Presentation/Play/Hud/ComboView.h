#pragma once

#include "UIKit/UIView.h"

namespace Platform {
class ClipPlayer;
class Text;
}  // namespace Platform

namespace Velmora::Presentation {

class HudDigits;

// The combo counter: the word and the number, with a pop of the number on every hit.
class ComboView : public Platform::Reflected<ComboView, UIKit::UIView> {
public:
    static constexpr std::string_view TypeName = "ComboView";
    static void DescribeFields(Platform::FieldTable<ComboView>& table);

    // Plain decimal; 0 hides the counter, anything above shows it and pops the number.
    void ShowCount(int count);

    Platform::GameObject* comboText = nullptr;
    HudDigits* comboNumberText = nullptr;
    Platform::ClipPlayer* comboNumberAnimation = nullptr;
};

}  // namespace Velmora::Presentation
