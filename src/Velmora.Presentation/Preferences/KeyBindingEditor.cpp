/*
 * Edits a copy of the key bindings one slot at a time. BeginCapture marks the slot that waits, and
 * Press judges a key against the reserved keys and the other slots before writing it. An assigned
 * key or Escape ends the wait.
 */
#include "Velmora.Presentation/Preferences/KeyBindingEditor.h"

#include <SDL_keyboard.h>

#include <array>

namespace Velmora::Presentation {

void KeyBindingEditor::SetBindings(const KeyBindings& bindings) {
    bindings_ = bindings;
    capturing_.reset();
}

void KeyBindingEditor::BeginCapture(std::size_t slot) {
    // A slot past the end clears the wait, so Press can use the stored slot as an index without
    // checking it.
    capturing_ = slot < KeyBindings::Count ? std::optional<std::size_t>(slot) : std::nullopt;
}

bool KeyBindingEditor::IsReserved(int key) {
    // Tab and Enter move and press the menus' focus; Escape is the back key everywhere.
    constexpr std::array<int, 4> kReserved{SDLK_TAB, SDLK_RETURN, SDLK_KP_ENTER, SDLK_ESCAPE};
    for (int reserved : kReserved) {
        if (key == reserved) return true;
    }
    return key == SDLK_UNKNOWN;
}

std::optional<std::size_t> KeyBindingEditor::SlotOf(int key) const {
    for (std::size_t i = 0; i < KeyBindings::Count; ++i) {
        if (bindings_.Bindings[i].Key == key) return i;
    }
    return std::nullopt;
}

KeyBindingEditor::Result KeyBindingEditor::Press(int key) {
    if (!capturing_) return {};
    const std::size_t slot = *capturing_;
    // Escape is also in the reserved list, so it has to be handled before IsReserved or it could
    // not cancel.
    if (key == SDLK_ESCAPE) {
        capturing_.reset();
        return {Outcome::Cancelled, slot};
    }
    if (IsReserved(key)) return {Outcome::Reserved, slot};
    // The slot's own present key passes and is reported as Assigned.
    if (auto holder = SlotOf(key); holder && *holder != slot) return {Outcome::Conflict, slot, *holder};
    std::array<int, KeyBindings::Count> keys{};
    for (std::size_t i = 0; i < KeyBindings::Count; ++i) keys[i] = bindings_.Bindings[i].Key;
    keys[slot] = key;
    bindings_ = KeyBindings::WithKeys(keys);
    capturing_.reset();
    return {Outcome::Assigned, slot};
}

std::string KeyLabel(int key) {
    const char* name = SDL_GetKeyName(key);
    return name != nullptr && *name != '\0' ? std::string(name) : std::string("?");
}

}  // namespace Velmora::Presentation
