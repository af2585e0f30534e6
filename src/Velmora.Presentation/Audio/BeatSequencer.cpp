/*
 * Derives beat events and a sine pulse from the music clock. Start sets tempo and offset, then
 * Update shifts the clock and feeds both streams. Listeners are captured by reference, so they
 * must outlive their subscriptions.
 */
#include "Velmora.Presentation/Audio/BeatSequencer.h"

#include <cmath>
#include <numbers>

namespace Velmora::Presentation {

namespace {

BeatSequencer* instance = nullptr;

}  // namespace

BeatSequencer::BeatSequencer(const IMusicTimeProvider& musicTime) : musicTime_(musicTime) {
    instance = this;
}

BeatSequencer::~BeatSequencer() {
    if (instance == this) {
        instance = nullptr;
    }
}

BeatSequencer* BeatSequencer::Instance() {
    return instance;
}

void BeatSequencer::Start(float bpm) {
    // At 100 BPM a beat lasts 0.6 s; -2 / 0.6 truncates to -3 beats, so the offset is 1.8 s.
    bps_ = bpm / 60.0f;
    spb_ = 1.0f / bps_;
    // The two-second lead-in cut down to whole beats, so beats fall on the chart's own.
    offset_ = std::abs(spb_ * std::trunc(-2.0f / spb_));
}

void BeatSequencer::Update() {
    const float t = std::abs(musicTime_.Time() + offset_);
    if (t - lastBeatSeconds_ > spb_) {
        // Snapping to the beat grid keeps late frames from adding drift: at 0.6 s a beat, t = 1.25
        // stores 1.2. A stall over several beats gives one event.
        lastBeatSeconds_ = spb_ * std::trunc(t / spb_);
        beats_.OnNext();
    }
    pulses_.OnNext(std::abs(std::sin(t * std::numbers::pi_v<float> * bps_)));
}

Foundation::Subscription BeatSequencer::AddBeatListener(IBeatTriggerable& listener) {
    return beats_.Subscribe([&listener](const Foundation::Unit&) { listener.BeatTriggered(); });
}

Foundation::Subscription BeatSequencer::AddPulseListener(IBeatUpdatable& listener) {
    return pulses_.Subscribe([&listener](const float& value) { listener.BeatUpdate(value); });
}

}  // namespace Velmora::Presentation
