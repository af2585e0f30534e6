/*
 * Shows the combo count as digits and hides the counter at zero. The digits are set before the
 * group is switched on, so it never reappears with an old number.
 */
#include "Velmora.Presentation/Play/Hud/ComboView.h"

#include <array>
#include <charconv>

#include "Platform/Animation/ClipPlayer.h"
#include "Platform/Render/Text.h"
#include "Platform/Scene/GameObject.h"
#include "Velmora.Presentation/Play/Hud/HudDigits.h"

namespace Velmora::Presentation {

void ComboView::DescribeFields(Platform::FieldTable<ComboView>& t) {
    t.Field("comboText", &ComboView::comboText);
    t.Field("comboNumberText", &ComboView::comboNumberText);
    t.Field("comboNumberAnimation", &ComboView::comboNumberAnimation);
}

void ComboView::ShowCount(int count) {
    const bool shown = count > 0;
    if (comboNumberText != nullptr) {
        std::array<char, 16> digits{};
        const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), count).ptr;
        // to_chars writes no terminator, so the length comes from its end pointer: 120 gives 3
        // characters. Sixteen are enough for a 32-bit int, which needs 11 at most.
        comboNumberText->SetText(std::string_view(digits.data(), static_cast<std::size_t>(end - digits.data())));
    }
    // The number's whole group (its shadow with it) comes and goes.
    if (comboNumberAnimation != nullptr) {
        comboNumberAnimation->Owner().SetActive(shown);
    } else if (comboNumberText != nullptr) {
        comboNumberText->Owner().SetActive(shown);
    }
    if (comboText != nullptr) comboText->SetActive(shown);
    // Played after the group is switched on, so the pop starts on an active object.
    if (shown && comboNumberAnimation != nullptr) comboNumberAnimation->Play();
}

}  // namespace Velmora::Presentation
