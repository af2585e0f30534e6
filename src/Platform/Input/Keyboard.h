#pragma once

#include "Foundation/Reactive/EventStream.h"

namespace Platform {

// A key as SDL names it (SDL_Keycode values: SDLK_z, SDLK_ESCAPE…).
struct KeyEvent {
    int key = 0;
    bool repeat = false;  // sent again while held
    double time = 0.0;    // the loop clock's time (s) at which the key event was taken from the queue
};

// Key down and up events for whoever listens (the play scene's lanes, the back handling of
// screens, the focus of the UI: FocusNavigator takes Tab, the arrows, Enter and Space). Escape,
// and the back button of devices that have one, also raise BackPressed.
class Keyboard {
public:
    Foundation::IObservable<KeyEvent>& KeyDown() { return keyDown_; }
    Foundation::IObservable<KeyEvent>& KeyUp() { return keyUp_; }
    Foundation::IObservable<Foundation::Unit>& BackPressed() { return back_; }

    void SendKeyDown(KeyEvent event);
    void SendKeyUp(KeyEvent event);
    bool IsHeld(int key) const;
    // Key up for every key still down, as when the window loses focus and will not see them lift.
    void ReleaseAll();

private:
    Foundation::EventStream<KeyEvent> keyDown_;
    Foundation::EventStream<KeyEvent> keyUp_;
    Foundation::EventStream<Foundation::Unit> back_;
    std::vector<int> held_;
};

}  // namespace Platform
