#pragma once

#include <vector>

#include <SDL.h>

#include "Foundation/Clock/Clock.h"
#include "Foundation/Reactive/EventStream.h"
#include "Platform/Core/EventSource.h"
#include "Platform/Core/GameTime.h"

namespace Platform {

// Receives the window's events as they arrive (mouse, touch, keys, and window events such as
// resizes), each stamped with the loop clock's time at which it was taken from the queue.
class IInputDispatcher {
public:
    virtual ~IInputDispatcher() = default;
    // Returns whether the event was input.
    virtual bool DispatchInput(const SDL_Event& event, double time) = 0;
    // The window lost focus: lift every pointer and key that is down.
    virtual void CancelInput() {}
};

// Draws and shows one frame.
class IFrameRenderer {
public:
    virtual ~IFrameRenderer() = default;
    virtual void Render() = 0;
    virtual void Present() {}
};

// Something with per-frame work: the scenes (their behaviours and deferred destruction).
class IFrameParticipant {
public:
    virtual ~IFrameParticipant() = default;
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void EndFrame() {}
};

// One frame:
//   events waiting → input dispatch (window events: pause, quit)
//   → Update of the participants → EveryUpdate stream
//   → LateUpdate of the participants → EveryLateUpdate stream
//   → render → EndFrame of the participants (destroy what was destroyed this frame).
// Between frames Run() keeps taking events in slices of at most 2 ms and dispatches each at
// once, so a press reaches the game when it happens, not at the next frame. Every step is
// guarded: an exception is logged as one and the loop goes on.
class FrameLoop {
public:
    FrameLoop(Foundation::IClock& clock, IEventSource& events);

    void SetInputDispatcher(IInputDispatcher* dispatcher) { input_ = dispatcher; }
    void SetRenderer(IFrameRenderer* renderer) { renderer_ = renderer; }
    // Called in the order added.
    void AddParticipant(IFrameParticipant& participant);
    void RemoveParticipant(IFrameParticipant& participant);

    // Frames per second; 60 by default. 0 or less runs frames back to back.
    void SetTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond; }
    int TargetFrameRate() const { return targetFrameRate_; }
    double FramePeriod() const { return targetFrameRate_ > 0 ? 1.0 / targetFrameRate_ : 0.0; }

    const GameTime& Time() const { return time_; }
    const Foundation::IClock& Clock() const { return clock_; }

    Foundation::IObservable<Foundation::Unit>& EveryUpdate() { return everyUpdate_; }
    Foundation::IObservable<Foundation::Unit>& EveryLateUpdate() { return everyLateUpdate_; }
    // True when the window loses focus or is minimised, false when it is back.
    Foundation::IObservable<bool>& ApplicationPause() { return pause_; }
    bool IsPaused() const { return paused_; }
    Foundation::IObservable<Foundation::Unit>& Quitting() { return quitting_; }

    // One frame now, taking only the events already waiting.
    void RunFrame();
    // `frames` frames, and between two of them what Run() does between frames: with a
    // fixed-step clock (headless) the clock moves one frame period, stopping at each event
    // scripted for a moment on the way to dispatch it then, and what was pushed for the present
    // moment is taken at the next frame's start; with a real clock the input that arrives until
    // the next frame is due is dispatched as it comes.
    void Step(int frames = 1);
    // Frames at the target rate until Quit().
    void Run();
    void Quit();
    bool QuitRequested() const { return quit_; }

    // Takes and dispatches events until the clock reaches `until` (or Quit), waiting in
    // slices of at most kInputSliceMs.
    void PumpUntil(double until);
    static constexpr int kInputSliceMs = 2;

    // The loop whose frame, or whose input between frames, is being run on this thread; null
    // outside them. What runs inside a frame reads that loop's time through it (UITime).
    static const FrameLoop* Running() { return running_; }

private:
    // Makes a loop the running one for its lifetime, then restores the one before.
    class RunningScope {
    public:
        explicit RunningScope(const FrameLoop& loop) : previous_(running_) { running_ = &loop; }
        ~RunningScope() { running_ = previous_; }
        RunningScope(const RunningScope&) = delete;
        RunningScope& operator=(const RunningScope&) = delete;

    private:
        const FrameLoop* previous_;
    };

    // Counts the frames running (a frame may run inside another's step); the last to end
    // closes up the slots of participants removed meanwhile.
    class ParticipantWalk {
    public:
        explicit ParticipantWalk(FrameLoop& loop) : loop_(loop) { ++loop_.framesRunning_; }
        ~ParticipantWalk();
        ParticipantWalk(const ParticipantWalk&) = delete;
        ParticipantWalk& operator=(const ParticipantWalk&) = delete;

    private:
        FrameLoop& loop_;
    };

    void Handle(const SDL_Event& event, double time);
    // Moves a fixed-step clock to `until` through the scripted events due on the way.
    void StepFixedClock(Foundation::FixedStepClock& clock, double until);
    void SetPaused(bool paused);

    Foundation::IClock& clock_;
    IEventSource& events_;
    IInputDispatcher* input_ = nullptr;
    IFrameRenderer* renderer_ = nullptr;
    std::vector<IFrameParticipant*> participants_;  // null: removed during a frame
    int framesRunning_ = 0;
    int targetFrameRate_ = 60;
    double startTime_ = 0.0;
    double lastFrameStart_ = 0.0;
    bool paused_ = false;
    bool quit_ = false;
    GameTime time_;
    Foundation::EventStream<Foundation::Unit> everyUpdate_;
    Foundation::EventStream<Foundation::Unit> everyLateUpdate_;
    Foundation::EventStream<bool> pause_;
    Foundation::EventStream<Foundation::Unit> quitting_;
    static inline thread_local const FrameLoop* running_ = nullptr;
};

}  // namespace Platform
