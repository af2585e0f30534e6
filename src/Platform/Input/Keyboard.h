#pragma once

#include "Platform/Reactive/EventStream.h"

namespace Platform {

// A key as SDL names it (SDL_Keycode values: SDLK_z, SDLK_ESCAPE…).
struct KeyEvent {
    int key = 0;
    bool repeat = false;  // sent again while held
    double time = 0.0;    // the loop clock's time (s) at which the key event was taken from the queue
};

// Key down and up events for whoever listens (the play scene's lanes, the back handling of
// screens). Escape, and the back button of devices that have one, also raise BackPressed.
class Keyboard {
public:
    IObservable<KeyEvent>& KeyDown() { return keyDown_; }
    IObservable<KeyEvent>& KeyUp() { return keyUp_; }
    IObservable<Unit>& BackPressed() { return back_; }

    void SendKeyDown(KeyEvent event);
    void SendKeyUp(KeyEvent event);
    bool IsHeld(int key) const;
    // Key up for every key still down, as when the window loses focus and will not see them lift.
    void ReleaseAll();

private:
    EventStream<KeyEvent> keyDown_;
    EventStream<KeyEvent> keyUp_;
    EventStream<Unit> back_;
    std::vector<int> held_;
};

}  // namespace Platform
