#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "Velmora.Presentation/Play/Input/LaneList.h"

namespace Velmora::Presentation {

enum class KeyAction { Press, Flick };

// One key of the play: what it does on which lane, and the lanes a press there also counts on.
struct KeyBinding {
    int Key = 0;  // an SDL_Keycode (a letter's lower-case character code)
    KeyAction Action = KeyAction::Press;
    int Lane = 0;
    LaneList Neighbors;
};

// The play's twelve keys: a press and a flick key for each lane, in that order (presses of lanes
// 0 to 5, then flicks of lanes 0 to 5). Only the keys can change; lanes and neighbours are the
// field's.
struct KeyBindings {
    static constexpr std::size_t Count = 12;
    std::array<KeyBinding, Count> Bindings;

    // Z X C / B N M press, A S D / H J K flick.
    static KeyBindings Default();
    // The same lanes on other keys, in the order above.
    static KeyBindings WithKeys(const std::array<int, Count>& keys);

    // The keys as SDL names them, comma separated ("Z,X,C,B,N,M,A,S,D,H,J,K").
    std::string ToText() const;
    // Twelve distinct key names, as ToText writes them; nothing for anything else.
    static std::optional<KeyBindings> FromText(std::string_view text);

    bool operator==(const KeyBindings& other) const;
};

}  // namespace Velmora::Presentation
