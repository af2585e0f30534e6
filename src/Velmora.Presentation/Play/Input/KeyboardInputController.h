#pragma once

#include <array>

#include "Foundation/Reactive/Subscription.h"
#include "Platform/Input/Keyboard.h"
#include "Velmora.Presentation/Play/Input/IInputViewDelegate.h"
#include "Velmora.Presentation/Play/Input/KeyBindings.h"

namespace Velmora::Presentation {

// Plays the lanes from the keyboard: a press key presses its lane (with its neighbours) once per
// key press, held until its key lifts, whatever the key repeat sends meanwhile (a repeat never
// starts a press, not even for a key held since before new bindings took it); a flick key
// flicks on every key-down event. The pointer's id is the key's code. Each key is judged at its
// event's stamp, as it leaves the queue, so a key between frames is not rounded to a frame.
class KeyboardInputController {
public:
    KeyboardInputController(Platform::Keyboard& keyboard, IInputViewDelegate& delegate,
                            KeyBindings bindings = KeyBindings::Default());

    // New keys take effect at once; presses held on old keys end first.
    void SetBindings(const KeyBindings& bindings);
    const KeyBindings& Bindings() const { return bindings_; }

    void OnKeyDown(const Platform::KeyEvent& event);
    void OnKeyUp(const Platform::KeyEvent& event);

private:
    void EndHeld(std::size_t binding, double time);

    IInputViewDelegate& delegate_;
    KeyBindings bindings_;
    std::array<bool, KeyBindings::Count> held_{};
    double lastTime_ = 0.0;                            // the latest key's stamp, for presses ended by new bindings
    Foundation::CompositeSubscription subscriptions_;  // last: dropped before what its callbacks touch
};

}  // namespace Velmora::Presentation
