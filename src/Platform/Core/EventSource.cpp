#include "Platform/Core/EventSource.h"

#include <algorithm>

namespace Platform {

void ScriptedEventSource::Push(const SDL_Event& event, double at) {
    if (head_ == queue_.size()) {
        queue_.clear();
        head_ = 0;
    } else if (head_ >= 256 && head_ * 2 >= queue_.size()) {
        // A backlog that never drains: the taken entries go, the room stays.
        queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(head_));
        head_ = 0;
    }
    queue_.push_back({event, at});
}

bool ScriptedEventSource::Poll(SDL_Event& event) {
    // Ctrl-C and SIGTERM reach SDL's own queue as a quit, wherever the other events come from;
    // a headless run must stop on them like a window does.
    if (SDL_WasInit(SDL_INIT_EVENTS) != 0) {
        SDL_PumpEvents();
        if (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_QUIT, SDL_QUIT) == 1) {
            return true;
        }
    }
    if (head_ == queue_.size() || queue_[head_].at > clock_.Now()) {
        return false;
    }
    event = queue_[head_].event;
    ++head_;
    return true;
}

bool ScriptedEventSource::Wait(SDL_Event& event, int timeoutMs) {
    longestWaitMs_ = std::max(longestWaitMs_, timeoutMs);
    const double until = clock_.Now() + timeoutMs / 1000.0;
    if (head_ < queue_.size() && queue_[head_].at <= until) {
        clock_.Set(std::max(clock_.Now(), queue_[head_].at));
        return Poll(event);
    }
    clock_.Set(until);
    return false;
}

}  // namespace Platform
