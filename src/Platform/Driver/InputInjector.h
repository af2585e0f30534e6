#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include <SDL.h>
#include <glm/vec2.hpp>

namespace Platform {

class Engine;

// Synthetic input that takes the player's own path: each call makes the SDL event a mouse,
// finger or keyboard would, and puts it in the engine's event source (the scripted queue of
// a headless engine, SDL's queue with a window). The frame loop takes it from there like any
// other event, stamps it with its clock and hands it to SdlInput, the pointer dispatcher and
// the keyboard, so what it reaches is what a press there would reach. Nothing is dispatched
// until the loop next takes its events (the next frame's start, or between frames with a
// window). Positions are the picture's pixels, y down; fingers are for presses at once in
// several places (a simulated player's lanes), the mouse is the one pointer of a click.
//
// A finger event may name the moment of the engine's clock at which it happens: headless it is
// queued for then, and the loop takes it at that moment between frames, as a window's loop
// takes a press that comes between frames; SDL's own queue has no moments, so with a window it
// goes at once. Moments must not go back from one event to the next.
class InputInjector {
public:
    explicit InputInjector(Engine& engine) : engine_(engine) {}

    void MouseMove(glm::vec2 position);
    void MouseDown(glm::vec2 position);
    void MouseUp(glm::vec2 position);

    // `finger` is the caller's own id for the finger; SdlInput gives it a pointer id.
    void FingerDown(std::int64_t finger, glm::vec2 position, std::optional<double> at = std::nullopt);
    void FingerMove(std::int64_t finger, glm::vec2 position, std::optional<double> at = std::nullopt);
    void FingerUp(std::int64_t finger, glm::vec2 position, std::optional<double> at = std::nullopt);
    // Whether events given a moment are queued for it (headless), not taken at once (a window).
    bool QueuesMoments() const;

    // An SDL_Keycode (SDLK_ESCAPE, SDLK_a…).
    void KeyDown(int key, bool repeat = false);
    void KeyUp(int key);
    // A text input event for each character (what an input method delivers), without keys.
    void TextInput(std::string_view utf8);

    // Any other event, as it is: now, or at the moment `at` (see above).
    void Push(const SDL_Event& event, std::optional<double> at = std::nullopt);

private:
    SDL_Event Mouse(Uint32 type, glm::vec2 position);
    SDL_Event Finger(Uint32 type, std::int64_t finger, glm::vec2 position);
    SDL_Event Key(Uint32 type, int key, bool repeat);

    Engine& engine_;
};

}  // namespace Platform
