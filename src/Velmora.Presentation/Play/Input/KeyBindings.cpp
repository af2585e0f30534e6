/*
 * Builds the twelve-key table and converts it to and from comma-separated key names. Lane, action
 * and neighbours follow from a key's position alone, so the text holds only keys and WithKeys
 * restores the rest.
 */
#include "Velmora.Presentation/Play/Input/KeyBindings.h"

#include <SDL_keyboard.h>

#include <algorithm>

namespace Velmora::Presentation {

namespace {

std::string_view Trim(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

}  // namespace

KeyBindings KeyBindings::WithKeys(const std::array<int, Count>& keys) {
    KeyBindings bindings;
    for (std::size_t i = 0; i < Count; ++i) {
        const int lane = static_cast<int>(i % 6);
        // Index 8 is a flick on lane 2 (8 % 6), with lane 1 as its one neighbour because lane 3 is
        // in the other half.
        bindings.Bindings[i] = {keys[i], i < 6 ? KeyAction::Press : KeyAction::Flick, lane, NeighborsOf(lane)};
    }
    return bindings;
}

KeyBindings KeyBindings::Default() {
    return WithKeys({SDLK_z, SDLK_x, SDLK_c, SDLK_b, SDLK_n, SDLK_m, SDLK_a, SDLK_s, SDLK_d, SDLK_h, SDLK_j, SDLK_k});
}

std::string KeyBindings::ToText() const {
    std::string text;
    for (const KeyBinding& binding : Bindings) {
        if (!text.empty()) text += ',';
        // SDL may reuse the returned buffer on its next call, so the name is copied at once.
        text += SDL_GetKeyName(binding.Key);
    }
    return text;
}

std::optional<KeyBindings> KeyBindings::FromText(std::string_view text) {
    std::array<int, Count> keys{};
    std::size_t count = 0;
    while (true) {
        const std::size_t comma = text.find(',');
        const std::string name(Trim(text.substr(0, comma)));
        // Checked before the write below: a thirteenth name would land past the array. A trailing
        // comma also ends here, as an empty name.
        if (count == Count || name.empty()) return std::nullopt;
        const SDL_Keycode key = SDL_GetKeyFromName(name.c_str());
        // The search covers only the slots filled so far.
        if (key == SDLK_UNKNOWN || std::find(keys.begin(), keys.begin() + count, key) != keys.begin() + count) {
            return std::nullopt;
        }
        keys[count++] = key;
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    if (count != Count) return std::nullopt;
    return WithKeys(keys);
}

bool KeyBindings::operator==(const KeyBindings& other) const {
    for (std::size_t i = 0; i < Count; ++i) {
        const KeyBinding& a = Bindings[i];
        const KeyBinding& b = other.Bindings[i];
        if (a.Key != b.Key || a.Action != b.Action || a.Lane != b.Lane || !(a.Neighbors == b.Neighbors)) return false;
    }
    return true;
}

}  // namespace Velmora::Presentation
