#include "Platform/Core/FrameLoop.h"

#include <algorithm>
#include <cmath>

#include "Foundation/Log/Guarded.h"
#include "Foundation/Log/Log.h"

namespace Platform {

using Foundation::Guarded;

FrameLoop::FrameLoop(Foundation::IClock& clock, IEventSource& events)
    : clock_(clock), events_(events), startTime_(clock.Now()), lastFrameStart_(startTime_) {}

void FrameLoop::AddParticipant(IFrameParticipant& participant) {
    participants_.push_back(&participant);
}

void FrameLoop::RemoveParticipant(IFrameParticipant& participant) {
    if (framesRunning_ > 0) {
        // The frame walks the list by index: the slot is emptied now and closed up after it.
        std::replace(participants_.begin(), participants_.end(), &participant,
                     static_cast<IFrameParticipant*>(nullptr));
    } else {
        std::erase(participants_, &participant);
    }
}

void FrameLoop::Handle(const SDL_Event& event, double time) {
    switch (event.type) {
        case SDL_QUIT:
            Quit();
            return;
        case SDL_APP_DIDENTERBACKGROUND:
            SetPaused(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            SetPaused(false);
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                    SetPaused(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                    SetPaused(false);
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
    // Window events go on too: the dispatcher may follow resizes.
    if (input_ != nullptr) {
        Guarded([&] { input_->DispatchInput(event, time); });
    }
}

void FrameLoop::SetPaused(bool paused) {
    if (paused_ == paused) {
        return;
    }
    paused_ = paused;
    if (paused && input_ != nullptr) {
        Guarded([this] { input_->CancelInput(); });
    }
    Guarded([this, paused] { pause_.OnNext(paused); });
}

void FrameLoop::RunFrame() {
    const RunningScope running(*this);
    const double now = clock_.Now();
    lastFrameStart_ = now;
    time_.BeginFrame(now - startTime_, static_cast<float>(targetFrameRate_ > 0 ? FramePeriod() : 1.0 / 60.0));

    Foundation::Log::FlushPending();
    SDL_Event event;
    while (!quit_ && events_.Poll(event)) {
        Handle(event, clock_.Now());
    }
    // Walked in place: a participant may remove itself (a scene unloading) during its own call,
    // which empties its slot, and one added during the frame joins on the next.
    const std::size_t count = participants_.size();
    const ParticipantWalk walk(*this);
    const auto each = [this, count](void (IFrameParticipant::*step)()) {
        for (std::size_t i = 0; i < count; ++i) {
            if (IFrameParticipant* p = participants_[i]) {
                Guarded([p, step] { (p->*step)(); });
            }
        }
    };
    each(&IFrameParticipant::Update);
    Guarded([this] { everyUpdate_.OnNext(); });
    each(&IFrameParticipant::LateUpdate);
    Guarded([this] { everyLateUpdate_.OnNext(); });
    if (renderer_ != nullptr) {
        Guarded([this] {
            renderer_->Render();
            renderer_->Present();
        });
    }
    each(&IFrameParticipant::EndFrame);
}

FrameLoop::ParticipantWalk::~ParticipantWalk() {
    if (--loop_.framesRunning_ == 0) {
        std::erase(loop_.participants_, nullptr);
    }
}

void FrameLoop::Step(int frames) {
    auto* fixed = dynamic_cast<Foundation::FixedStepClock*>(&clock_);
    for (int i = 0; i < frames && !quit_; ++i) {
        if (time_.FrameCount() > 0) {
            if (fixed != nullptr) {
                StepFixedClock(*fixed, fixed->Now() + (targetFrameRate_ > 0 ? FramePeriod() : 1.0 / 60.0));
            } else {
                PumpUntil(lastFrameStart_ + FramePeriod());
            }
        }
        RunFrame();
    }
}

void FrameLoop::StepFixedClock(Foundation::FixedStepClock& clock, double until) {
    auto* scripted = dynamic_cast<ScriptedEventSource*>(&events_);
    if (scripted == nullptr) {
        clock.Set(until);
        return;
    }
    // Events scripted for moments before the next frame are taken at those moments, as a
    // window's loop takes a press between frames.
    const RunningScope running(*this);
    SDL_Event event;
    while (!quit_ && scripted->WaitUntil(event, until)) {
        Handle(event, clock_.Now());
    }
    if (clock.Now() < until) clock.Set(until);
}

void FrameLoop::PumpUntil(double until) {
    const RunningScope running(*this);
    SDL_Event event;
    if (auto* scripted = dynamic_cast<ScriptedEventSource*>(&events_)) {
        // Headless: what is due now, then each scripted event at its own moment, and the clock
        // at `until` exactly (waits in whole milliseconds would carry it past).
        while (!quit_ && scripted->Poll(event)) {
            Handle(event, clock_.Now());
        }
        while (!quit_ && scripted->WaitUntil(event, until)) {
            Handle(event, clock_.Now());
        }
        return;
    }
    while (!quit_) {
        const double remaining = until - clock_.Now();
        if (remaining <= 0.0) {
            return;
        }
        const int slice = std::clamp(static_cast<int>(std::ceil(remaining * 1000.0)), 0, kInputSliceMs);
        if (events_.Wait(event, slice)) {
            Handle(event, clock_.Now());
            while (!quit_ && events_.Poll(event)) {
                Handle(event, clock_.Now());
            }
        }
    }
}

void FrameLoop::Run() {
    while (!quit_) {
        const double frameStart = clock_.Now();
        RunFrame();
        if (quit_) {
            break;
        }
        double next = frameStart + FramePeriod();
        // A frame that ran long does not make the next ones hurry to catch up.
        if (next < clock_.Now()) {
            next = clock_.Now();
        }
        PumpUntil(next);
    }
}

void FrameLoop::Quit() {
    if (quit_) {
        return;
    }
    quit_ = true;
    Guarded([this] { quitting_.OnNext(); });
}

}  // namespace Platform
