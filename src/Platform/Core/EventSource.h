#pragma once

#include <vector>

#include <SDL.h>

#include "Foundation/Clock/Clock.h"

namespace Platform {

// Where the frame loop takes window and input events from.
class IEventSource {
public:
    virtual ~IEventSource() = default;
    // The next waiting event, without blocking.
    virtual bool Poll(SDL_Event& event) = 0;
    // Blocks up to timeoutMs for the next event.
    virtual bool Wait(SDL_Event& event, int timeoutMs) = 0;
};

// SDL's own queue (needs SDL's video or events subsystem started).
class SdlEventSource final : public IEventSource {
public:
    bool Poll(SDL_Event& event) override { return SDL_PollEvent(&event) == 1; }
    bool Wait(SDL_Event& event, int timeoutMs) override { return SDL_WaitEventTimeout(&event, timeoutMs) == 1; }
};

// Events that tests and headless runs script, each due at a time of a fixed clock. Waiting
// moves the clock: to the next event's time if it comes within the timeout, else by the
// whole timeout, so a run with it is exact and instant.
class ScriptedEventSource final : public IEventSource {
public:
    explicit ScriptedEventSource(Foundation::FixedStepClock& clock) : clock_(clock) { queue_.reserve(64); }

    // Each event is taken at `at` or after, in time order (at one moment, as pushed). The queue
    // keeps its room: a steady stream of events
    // (a simulated player's) allocates nothing once the queue has held its largest backlog.
    void Push(const SDL_Event& event, double at);
    void PushNow(const SDL_Event& event) { Push(event, clock_.Now()); }

    bool Poll(SDL_Event& event) override;
    bool Wait(SDL_Event& event, int timeoutMs) override;
    // Moves the clock on to `until`, stopping at the next event that falls due on the way to
    // hand it over at its own moment; false once the clock reads `until`. An event that was
    // already due (pushed for now, as during a frame) stays for the next Poll, the frame's start;
    // one scripted for the very moment just stopped at is handed over too (two fingers at once).
    bool WaitUntil(SDL_Event& event, double until);

    int LongestWaitMs() const { return longestWaitMs_; }
    std::size_t Pending() const { return queue_.size() - head_; }

private:
    struct Entry {
        SDL_Event event;
        double at;
    };
    Foundation::FixedStepClock& clock_;
    std::vector<Entry> queue_;  // taken from head_ on
    std::size_t head_ = 0;
    int longestWaitMs_ = 0;
    double waitedTo_ = -1.0;  // the moment WaitUntil last stopped at for an event
};

}  // namespace Platform
