/*
 * Turns SDL mouse, touch and keyboard events into calls on the pointer dispatcher and the
 * keyboard. DispatchInput stamps the time first, then either publishes the event on the device
 * stream or passes it to Handle, which converts positions to drawable pixels. The finger list and
 * the mouse flag record what is held down, so that CancelAll can release exactly that.
 */
#include "Platform/Input/SdlInput.h"

#include "Platform/Input/Keyboard.h"
#include "Platform/Input/PointerDispatcher.h"
#include "Platform/Render/RenderDevice.h"

#include <SDL.h>

namespace Platform {

glm::vec2 SdlInput::WindowToPixels(int x, int y) const {
    // With high-DPI windows the drawable is larger than the window's own coordinates.
    glm::vec2 scale{1.0f};
    if (SDL_Window* window = device_.Window()) {
        int w = 0;
        int h = 0;
        SDL_GetWindowSize(window, &w, &h);
        PixelSize pixels = device_.OutputSize();
        // A window of zero size keeps the scale at 1 instead of dividing by zero. With a 1280 wide
        // window and a 2560 wide drawable, x = 100 becomes 200.
        if (w > 0 && h > 0)
            scale = {static_cast<float>(pixels.width) / static_cast<float>(w),
                     static_cast<float>(pixels.height) / static_cast<float>(h)};
    }
    return {static_cast<float>(x) * scale.x, static_cast<float>(y) * scale.y};
}

glm::vec2 SdlInput::NormalizedToPixels(float x, float y) const {
    // SDL reports touches as fractions of the window, so the output size alone is enough: 0.5 on a
    // 1920 wide output is 960.
    PixelSize pixels = device_.OutputSize();
    return {x * static_cast<float>(pixels.width), y * static_cast<float>(pixels.height)};
}

// Returns -2 for an unknown finger when not allocating, because -1 already means the mouse.
int SdlInput::FingerId(std::int64_t finger, bool allocate) {
    for (const auto& [key, id] : fingers_) {
        if (key == finger) return id;
    }
    if (!allocate) return -2;
    int id = 0;
    // The list is not ordered by id, so each collision restarts the scan with the next candidate.
    // With 0 and 2 in use, 0 collides, 1 does not, and 1 is given out.
    for (bool taken = true; taken;) {
        taken = false;
        for (const auto& [key, used] : fingers_) {
            if (used == id) {
                taken = true;
                ++id;
                break;
            }
        }
    }
    fingers_.emplace_back(finger, id);
    return id;
}

bool SdlInput::DispatchInput(const SDL_Event& event, double time) {
    // Kept because Handle takes no time of its own and stamps key events with this value.
    eventTime_ = time;
    pointers_.SetEventTime(time);
    if (event.type >= SDL_JOYAXISMOTION && event.type < SDL_FINGERDOWN) {
        deviceEvents_.OnNext({event, time});
        return true;
    }
    return Handle(event);
}

bool SdlInput::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            // Ignored buttons and touch-made mouse events still return true: they count as input
            // although nothing is dispatched.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return true;
            mouseDown_ = true;
            pointers_.PointerDown(-1, WindowToPixels(event.button.x, event.button.y));
            return true;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return true;
            mouseDown_ = false;
            pointers_.PointerUp(-1, WindowToPixels(event.button.x, event.button.y));
            return true;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return true;
            pointers_.PointerMove(-1, WindowToPixels(event.motion.x, event.motion.y));
            return true;
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) return true;
            int x = 0;
            int y = 0;
            // The position comes from SDL's current mouse state, not from the wheel event.
            SDL_GetMouseState(&x, &y);
            pointers_.Scroll(-1, WindowToPixels(x, y), {event.wheel.preciseX, event.wheel.preciseY});
            return true;
        }
        case SDL_FINGERDOWN:
            pointers_.PointerDown(FingerId(event.tfinger.fingerId, true),
                                  NormalizedToPixels(event.tfinger.x, event.tfinger.y));
            return true;
        case SDL_FINGERMOTION: {
            int id = FingerId(event.tfinger.fingerId, false);
            if (id >= 0) pointers_.PointerMove(id, NormalizedToPixels(event.tfinger.x, event.tfinger.y));
            return true;
        }
        case SDL_FINGERUP: {
            int id = FingerId(event.tfinger.fingerId, false);
            if (id < 0) return true;
            // The entry goes before the dispatch, so a CancelAll made by a handler does not cancel
            // this pointer a second time.
            std::erase_if(fingers_, [&](const auto& entry) { return entry.first == event.tfinger.fingerId; });
            pointers_.PointerUp(id, NormalizedToPixels(event.tfinger.x, event.tfinger.y));
            return true;
        }
        case SDL_KEYDOWN:
            keyboard_.SendKeyDown({static_cast<int>(event.key.keysym.sym), event.key.repeat != 0, eventTime_});
            return true;
        case SDL_KEYUP:
            keyboard_.SendKeyUp({static_cast<int>(event.key.keysym.sym), false, eventTime_});
            return true;
        default:
            return false;
    }
}

// Once the list is cleared, later motion or release of a finger still on the glass finds no id and
// is dropped until that finger presses again.
void SdlInput::CancelAll() {
    for (const auto& [finger, id] : fingers_) pointers_.Cancel(id);
    fingers_.clear();
    if (mouseDown_) pointers_.Cancel(-1);
    mouseDown_ = false;
    keyboard_.ReleaseAll();
}

}  // namespace Platform
