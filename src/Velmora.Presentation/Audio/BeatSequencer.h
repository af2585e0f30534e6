#pragma once

#include "Foundation/Reactive/EventStream.h"
#include "Foundation/Reactive/Subscription.h"
#include "Velmora.Presentation/Audio/IBeatTriggerable.h"
#include "Velmora.Presentation/Audio/IBeatUpdatable.h"
#include "Velmora.Presentation/Audio/IMusicTimeProvider.h"

namespace Velmora::Presentation {

// Turns the music clock into beat events and a per-frame beat pulse for decoration. One per
// scene that shows beat animation, reachable as Instance() while it lives.
class BeatSequencer {
public:
    explicit BeatSequencer(const IMusicTimeProvider& musicTime);
    ~BeatSequencer();
    BeatSequencer(const BeatSequencer&) = delete;
    BeatSequencer& operator=(const BeatSequencer&) = delete;

    static BeatSequencer* Instance();

    // With the chart's tempo (the music score use case's chart BPM).
    void Start(float bpm);
    // Once a frame.
    void Update();

    [[nodiscard]] Foundation::Subscription AddBeatListener(IBeatTriggerable& listener);
    [[nodiscard]] Foundation::Subscription AddPulseListener(IBeatUpdatable& listener);

    float SPB() const { return spb_; }
    float BPS() const { return bps_; }
    float Offset() const { return offset_; }

private:
    const IMusicTimeProvider& musicTime_;
    float spb_ = 0.5f;
    float bps_ = 2.0f;
    float lastBeatSeconds_ = 0.0f;
    float offset_ = 0.0f;
    Foundation::EventStream<Foundation::Unit> beats_;
    Foundation::EventStream<float> pulses_;
};

}  // namespace Velmora::Presentation
