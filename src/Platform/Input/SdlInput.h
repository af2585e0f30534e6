#pragma once

#include "Foundation/Reactive/EventStream.h"
#include "Platform/Core/FrameLoop.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <utility>
#include <vector>

namespace Platform {

class PointerDispatcher;
class Keyboard;
class RenderDevice;

// Feeds SDL's mouse, touch and key events to the pointer dispatcher and the keyboard. The
// left mouse button is pointer -1; each finger gets the lowest free id from 0 while it is down.
// Mouse events that SDL makes up from touches are dropped, so a finger is never two pointers.
// An input event SdlInput does not take itself (game controllers, joysticks), with the loop's
// stamp, for a game that reads such devices on its own.
struct StampedInputEvent {
    SDL_Event event;
    double time = 0.0;
};

class SdlInput final : public IInputDispatcher {
public:
    SdlInput(PointerDispatcher& pointers, Keyboard& keyboard, const RenderDevice& device)
        : pointers_(pointers), keyboard_(keyboard), device_(device) {
        fingers_.reserve(kFingerRoom);
    }

    // True when the event was input (and has been dispatched).
    bool Handle(const SDL_Event& event);

    // Lifts every finger, the mouse button and every key, as when the window loses focus.
    void CancelAll();

    bool DispatchInput(const SDL_Event& event, double time) override;
    void CancelInput() override { CancelAll(); }

    // Every event of the types from SDL_JOYAXISMOTION up to (not including) SDL_FINGERDOWN:
    // joysticks and game controllers, as they leave the queue.
    Foundation::IObservable<StampedInputEvent>& DeviceEvents() { return deviceEvents_; }

private:
    glm::vec2 WindowToPixels(int x, int y) const;
    glm::vec2 NormalizedToPixels(float x, float y) const;
    int FingerId(std::int64_t finger, bool allocate);

    PointerDispatcher& pointers_;
    Keyboard& keyboard_;
    const RenderDevice& device_;
    static constexpr std::size_t kFingerRoom = 20;
    // The fingers down and their pointer ids; kept room, so a press allocates nothing.
    std::vector<std::pair<std::int64_t, int>> fingers_;
    bool mouseDown_ = false;
    double eventTime_ = 0.0;
    Foundation::EventStream<StampedInputEvent> deviceEvents_;
};

}  // namespace Platform
