/*
 * Tracks which keys are down and passes key events to listeners, with held_ updated first so that
 * IsHeld already agrees inside a handler.
 */
#include "Platform/Input/Keyboard.h"

#include <SDL_keycode.h>

#include <algorithm>

namespace Platform {

void Keyboard::SendKeyDown(KeyEvent event) {
    if (!event.repeat && !IsHeld(event.key)) held_.push_back(event.key);
    keyDown_.OnNext(event);
    // A held Escape must not walk back through several screens.
    if (!event.repeat && (event.key == SDLK_ESCAPE || event.key == SDLK_AC_BACK)) back_.OnNext();
}

void Keyboard::SendKeyUp(KeyEvent event) {
    std::erase(held_, event.key);
    keyUp_.OnNext(event);
}

void Keyboard::ReleaseAll() {
    // Emptied before the events go out, so handlers find these keys up.
    auto held = std::move(held_);
    held_.clear();
    for (int key : held) keyUp_.OnNext({key, false});
}

bool Keyboard::IsHeld(int key) const {
    return std::find(held_.begin(), held_.end(), key) != held_.end();
}

}  // namespace Platform
