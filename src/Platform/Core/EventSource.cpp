#include "Platform/Core/EventSource.h"

#include <algorithm>

namespace Platform {

bool ScriptedEventSource::Poll(SDL_Event& event) {
    // Ctrl-C and SIGTERM reach SDL's own queue as a quit, wherever the other events come from;
    // a headless run must stop on them like a window does.
    if (SDL_WasInit(SDL_INIT_EVENTS) != 0) {
        SDL_PumpEvents();
        if (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_QUIT, SDL_QUIT) == 1) {
            return true;
        }
    }
    if (queue_.empty() || queue_.front().at > clock_.Now()) {
        return false;
    }
    event = queue_.front().event;
    queue_.pop_front();
    return true;
}

bool ScriptedEventSource::Wait(SDL_Event& event, int timeoutMs) {
    longestWaitMs_ = std::max(longestWaitMs_, timeoutMs);
    const double until = clock_.Now() + timeoutMs / 1000.0;
    if (!queue_.empty() && queue_.front().at <= until) {
        clock_.Set(std::max(clock_.Now(), queue_.front().at));
        return Poll(event);
    }
    clock_.Set(until);
    return false;
}

bool ScriptedEventSource::WaitUntil(SDL_Event& event, double until) {
    const double now = clock_.Now();
    if (!queue_.empty() && queue_.front().at > now && queue_.front().at <= until) {
        clock_.Set(queue_.front().at);
        return Poll(event);
    }
    clock_.Set(std::max(now, until));
    return false;
}

}  // namespace Platform
