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
    // Two producers may queue at once (a script's clicks for now, a simulated player's presses
    // ahead of time): each event goes after every one due no later than it, so they are taken
    // in time order and, at one moment, in the order pushed.
    const auto later = std::upper_bound(queue_.begin() + static_cast<std::ptrdiff_t>(head_), queue_.end(), at,
                                        [](double moment, const Entry& entry) { return moment < entry.at; });
    queue_.insert(later, {event, at});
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

bool ScriptedEventSource::WaitUntil(SDL_Event& event, double until) {
    const double now = clock_.Now();
    // What was already due stays for the next Poll (the frame's start), except what is scripted
    // for the very moment just stopped at; the first later event up to `until` is taken at its
    // moment. The queue is in time order, so the due ones are its front.
    for (std::size_t i = head_; i < queue_.size() && queue_[i].at <= until; ++i) {
        const double at = queue_[i].at;
        if (at < now || (at == now && now != waitedTo_)) continue;
        clock_.Set(at);
        waitedTo_ = at;
        event = queue_[i].event;
        queue_.erase(queue_.begin() + static_cast<std::ptrdiff_t>(i));
        return true;
    }
    clock_.Set(std::max(now, until));
    return false;
}

}  // namespace Platform
