/*
 * Turns picture positions, key codes and text into SDL events and queues them without waiting for
 * them to be handled. Mouse, Finger and Key build an event, the public calls choose its type, and
 * both those calls and TextInput end in Push, which picks the queue afresh each time. Mouse and
 * Finger read the output size when called, so a position must be meant for the size in force then.
 */
#include "Platform/Driver/InputInjector.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "Platform/Core/Engine.h"

namespace Platform {

bool InputInjector::QueuesMoments() const {
    return engine_.ScriptedEvents() != nullptr;
}

void InputInjector::Push(const SDL_Event& event, std::optional<double> at) {
    if (ScriptedEventSource* scripted = engine_.ScriptedEvents()) {
        if (at) {
            scripted->Push(event, *at);
        } else {
            scripted->PushNow(event);
        }
        return;
    }
    // SDL_PushEvent wants a non-const pointer and copies the event into its queue, so a local is
    // enough.
    SDL_Event copy = event;
    // Zero means an event filter dropped the event, which is not treated as an error here; a
    // negative result, as from a full queue, throws.
    if (SDL_PushEvent(&copy) < 0)
        throw std::runtime_error(std::string("cannot queue an input event: ") + SDL_GetError());
}

SDL_Event InputInjector::Mouse(Uint32 type, glm::vec2 position) {
    // SdlInput scales window coordinates up to the drawable's pixels (high-DPI windows); undo it.
    glm::vec2 window = position;
    if (SDL_Window* sdlWindow = engine_.Device().Window()) {
        int w = 0;
        int h = 0;
        SDL_GetWindowSize(sdlWindow, &w, &h);
        PixelSize pixels = engine_.Device().OutputSize();
        if (pixels.width > 0 && pixels.height > 0) {
            // With a window 640 wide and an output 1280 wide, x 300 becomes 150. Without a window,
            // or with an empty output, the position is kept as given.
            window.x *= static_cast<float>(w) / static_cast<float>(pixels.width);
            window.y *= static_cast<float>(h) / static_cast<float>(pixels.height);
        }
    }
    // SDL's mouse events hold whole numbers, so round to the nearest: 150.5 gives 151, where a
    // plain cast would give 150.
    const int x = static_cast<int>(std::lround(window.x));
    const int y = static_cast<int>(std::lround(window.y));
    SDL_Event event{};
    event.type = type;
    // The motion and button parts share one union, so only the part that belongs to the type is
    // filled.
    if (type == SDL_MOUSEMOTION) {
        event.motion.x = x;
        event.motion.y = y;
    } else {
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = x;
        event.button.y = y;
    }
    return event;
}

SDL_Event InputInjector::Finger(Uint32 type, std::int64_t finger, glm::vec2 position) {
    // Touches come in fractions of the picture, as a touch screen's do.
    PixelSize pixels = engine_.Device().OutputSize();
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = finger;
    // Pixel 320 of 1280 gives 0.25, with no rounding; an output without width gives 0 instead of a
    // division by zero.
    event.tfinger.x = pixels.width > 0 ? position.x / static_cast<float>(pixels.width) : 0.0f;
    event.tfinger.y = pixels.height > 0 ? position.y / static_cast<float>(pixels.height) : 0.0f;
    event.tfinger.pressure = type == SDL_FINGERUP ? 0.0f : 1.0f;
    return event;
}

SDL_Event InputInjector::Key(Uint32 type, int key, bool repeat) {
    SDL_Event event{};
    event.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat ? 1 : 0;
    event.key.keysym.sym = key;
    // The scancode follows the current keyboard layout; a key code without a place on it gets
    // SDL_SCANCODE_UNKNOWN.
    event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    return event;
}

void InputInjector::MouseMove(glm::vec2 position) {
    Push(Mouse(SDL_MOUSEMOTION, position));
}

void InputInjector::MouseDown(glm::vec2 position) {
    Push(Mouse(SDL_MOUSEBUTTONDOWN, position));
}

void InputInjector::MouseUp(glm::vec2 position) {
    Push(Mouse(SDL_MOUSEBUTTONUP, position));
}

void InputInjector::FingerDown(std::int64_t finger, glm::vec2 position, std::optional<double> at) {
    Push(Finger(SDL_FINGERDOWN, finger, position), at);
}

void InputInjector::FingerMove(std::int64_t finger, glm::vec2 position, std::optional<double> at) {
    Push(Finger(SDL_FINGERMOTION, finger, position), at);
}

void InputInjector::FingerUp(std::int64_t finger, glm::vec2 position, std::optional<double> at) {
    Push(Finger(SDL_FINGERUP, finger, position), at);
}

void InputInjector::KeyDown(int key, bool repeat) {
    Push(Key(SDL_KEYDOWN, key, repeat));
}

void InputInjector::KeyUp(int key) {
    Push(Key(SDL_KEYUP, key, false));
}

void InputInjector::TextInput(std::string_view utf8) {
    for (std::size_t i = 0; i < utf8.size();) {
        // One UTF-8 character: its lead byte says how long it is.
        const auto lead = static_cast<unsigned char>(utf8[i]);
        // A lead byte of 0xC3 gives 2. A stray continuation byte (0x80 to 0xBF) counts as 1, so
        // the loop moves on even in malformed text.
        std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        // A character cut short at the end is sent with the bytes that are left, which keeps the
        // index within the text.
        length = std::min(length, utf8.size() - i);
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        utf8.copy(event.text.text, length, i);
        Push(event);
        i += length;
    }
}

}  // namespace Platform
