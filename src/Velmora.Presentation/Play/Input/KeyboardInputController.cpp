/*
 * Turns key events into the same presses, lifts and flicks that touches produce, for the same
 * delegate. The held flag of each binding pairs a press with exactly one lift, whether the key
 * comes up or new bindings end it.
 */
#include "Velmora.Presentation/Play/Input/KeyboardInputController.h"

namespace Velmora::Presentation {

KeyboardInputController::KeyboardInputController(Platform::Keyboard& keyboard, IInputViewDelegate& delegate,
                                                 KeyBindings bindings)
    : delegate_(delegate), bindings_(bindings) {
    subscriptions_ += keyboard.KeyDown().Subscribe([this](const Platform::KeyEvent& e) { OnKeyDown(e); });
    subscriptions_ += keyboard.KeyUp().Subscribe([this](const Platform::KeyEvent& e) { OnKeyUp(e); });
}

void KeyboardInputController::SetBindings(const KeyBindings& bindings) {
    for (std::size_t i = 0; i < KeyBindings::Count; ++i) {
        // EndHeld reads key and lane from the current table, so held presses end before it is
        // replaced; otherwise the lift would name the new key and not match its press.
        if (held_[i]) EndHeld(i, lastTime_);
    }
    bindings_ = bindings;
}

void KeyboardInputController::OnKeyDown(const Platform::KeyEvent& event) {
    lastTime_ = event.time;
    // The loop does not stop at a match, so a key that WithKeys put in two places acts for both.
    for (std::size_t i = 0; i < KeyBindings::Count; ++i) {
        const KeyBinding& binding = bindings_.Bindings[i];
        if (binding.Key != event.key) continue;
        const InputPointer pointer(binding.Key, binding.Lane, {}, binding.Neighbors, event.time);
        if (binding.Action == KeyAction::Flick) {
            delegate_.FlickUp(pointer);
        } else if (!held_[i] && !event.repeat) {
            held_[i] = true;
            delegate_.StartPress(pointer);
        }
    }
}

void KeyboardInputController::OnKeyUp(const Platform::KeyEvent& event) {
    lastTime_ = event.time;
    for (std::size_t i = 0; i < KeyBindings::Count; ++i) {
        // A key that was already down when its binding arrived has no held press, so its lift is
        // ignored.
        if (bindings_.Bindings[i].Key == event.key && held_[i]) EndHeld(i, event.time);
    }
}

void KeyboardInputController::EndHeld(std::size_t i, double time) {
    const KeyBinding& binding = bindings_.Bindings[i];
    held_[i] = false;
    delegate_.EndPress(InputPointer(binding.Key, binding.Lane, {}, binding.Neighbors, time));
}

}  // namespace Velmora::Presentation
