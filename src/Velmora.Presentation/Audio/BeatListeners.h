#pragma once

#include <functional>
#include <string>

#include <glm/vec3.hpp>

#include "Foundation/Reactive/Subscription.h"
#include "Velmora.Presentation/Audio/BeatSequencer.h"

namespace Velmora::Presentation {

// Sets an animation trigger by name; the view binds it to its animation state machine.
using SetAnimationTrigger = std::function<void(const std::string& trigger)>;

// Sets the trigger "Beat" on every beatPerTrigger-th beat, counting from the first.
class TriggerableBeatObject final : public IBeatTriggerable {
public:
    TriggerableBeatObject(SetAnimationTrigger setTrigger, int beatPerTrigger = 1);
    // Registers with the scene's beat sequencer.
    void Start(BeatSequencer& sequencer);
    void BeatTriggered() override;

private:
    SetAnimationTrigger setTrigger_;
    int beatPerTrigger_;
    int beats_ = 0;
    Foundation::Subscription subscription_;
};

enum class UpdatableBeatType { Scale = 0, Position = 1 };

// Moves or scales its object with the beat pulse: applyVector × curve(pulse).
class UpdatableBeatObject final : public IBeatUpdatable {
public:
    using Apply = std::function<void(UpdatableBeatType type, glm::vec3 value)>;
    UpdatableBeatObject(
        Apply apply, UpdatableBeatType type = UpdatableBeatType::Position, glm::vec3 applyVector = glm::vec3(0.0f),
        std::function<float(float)> curve = [](float x) { return x; });
    void Start(BeatSequencer& sequencer);
    void BeatUpdate(float value) override;

private:
    Apply apply_;
    UpdatableBeatType type_;
    glm::vec3 applyVector_;
    std::function<float(float)> curve_;
    Foundation::Subscription subscription_;
};

// The prologue has no music clock: the trigger "Beat" is set on a timer of 60 / BPM seconds.
class PrologueBeatTriggerObject {
public:
    PrologueBeatTriggerObject(SetAnimationTrigger setTrigger, std::function<bool()> animatorActive, float bpm = 100.0f);
    void SetEnabled(bool enabled);
    // Once a frame, with the frame's duration.
    void Update(float deltaSeconds);

private:
    SetAnimationTrigger setTrigger_;
    std::function<bool()> animatorActive_;
    float interval_;
    float elapsed_ = 0.0f;
    bool enabled_ = true;
};

}  // namespace Velmora::Presentation
