/*
 * Turns beats into animation. Two listeners subscribe to a BeatSequencer in Start and keep the
 * subscription: one counts beats and sets a trigger, the other shapes the pulse into a vector. The
 * third needs no sequencer and adds up frame time in Update.
 */
#include "Velmora.Presentation/Audio/BeatListeners.h"

#include <algorithm>
#include <cmath>

namespace Velmora::Presentation {

TriggerableBeatObject::TriggerableBeatObject(SetAnimationTrigger setTrigger, int beatPerTrigger)
    : setTrigger_(std::move(setTrigger)), beatPerTrigger_(std::max(beatPerTrigger, 1)) {}

void TriggerableBeatObject::Start(BeatSequencer& sequencer) {
    subscription_ = sequencer.AddBeatListener(*this);
}

void TriggerableBeatObject::BeatTriggered() {
    beats_ += 1;
    // With beatPerTrigger_ at 4 this fires on beats 4, 8 and 12; the constructor's floor of 1
    // prevents a division by zero.
    if (beats_ % beatPerTrigger_ == 0) {
        setTrigger_("Beat");
    }
}

UpdatableBeatObject::UpdatableBeatObject(Apply apply, UpdatableBeatType type, glm::vec3 applyVector,
                                         std::function<float(float)> curve)
    : apply_(std::move(apply)), type_(type), applyVector_(applyVector), curve_(std::move(curve)) {}

void UpdatableBeatObject::Start(BeatSequencer& sequencer) {
    subscription_ = sequencer.AddPulseListener(*this);
}

void UpdatableBeatObject::BeatUpdate(float value) {
    apply_(type_, applyVector_ * curve_(value));
}

PrologueBeatTriggerObject::PrologueBeatTriggerObject(SetAnimationTrigger setTrigger,
                                                     std::function<bool()> animatorActive, float bpm)
    : setTrigger_(std::move(setTrigger)), animatorActive_(std::move(animatorActive)), interval_(60.0f / bpm) {}

void PrologueBeatTriggerObject::SetEnabled(bool enabled) {
    enabled_ = enabled;
    // Either switch drops the partial beat, so enabling again waits a full interval.
    elapsed_ = 0.0f;
}

void PrologueBeatTriggerObject::Update(float deltaSeconds) {
    if (!enabled_) {
        return;
    }
    elapsed_ += deltaSeconds;
    // At 100 BPM the interval is 0.6 s: 1.3 s elapsed gives one beat and carries 0.1 s over.
    if (elapsed_ >= interval_) {
        // One beat at most per frame: a long stall does not fire a burst.
        elapsed_ = std::fmod(elapsed_, interval_);
        // A beat that falls while the animator is inactive is dropped, not kept for later.
        if (animatorActive_()) {
            setTrigger_("Beat");
        }
    }
}

}  // namespace Velmora::Presentation
