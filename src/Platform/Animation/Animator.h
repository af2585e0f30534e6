#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Foundation/Reactive/EventStream.h"
#include "Platform/Animation/AnimationTime.h"
#include "Platform/Animation/AnimatorController.h"
#include "Platform/Scene/Component.h"

namespace Platform {

// A clip's event reached by a playing state; the name lives as long as the state machine.
struct AnimatorEvent {
    std::string_view name;
    int layer = 0;
};

// Runs a state machine (AnimatorController) over its object's tree: every frame the states
// advance by the frame time (scaled, unscaled, or an IAnimationTimeSource's), transitions whose
// conditions hold are taken, and the clips of the playing states are sampled, blended and set
// on the objects by path. A trigger stays set until a transition uses it or ResetTrigger.
// A misnamed parameter is a warning naming the object and the name, once; nothing throws.
// Template fields: "controller" (the state machine, inline), "timeMode", "speed".
class Animator : public Reflected<Animator, Component> {
public:
    static constexpr std::string_view TypeName = "Animator";
    static void DescribeFields(FieldTable<Animator>& table);

    // Starts every layer in its default state with the parameters at their defaults. A machine
    // that has not been built is refused with an error in the log.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* Controller() const { return controller_.get(); }
    // For TimeMode::Source; not owned, must outlive the animator or be unset.
    void SetTimeSource(IAnimationTimeSource* source);
    TimeMode GetTimeMode() const { return timeMode; }
    void SetTimeMode(TimeMode mode) { timeMode = mode; }

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    void SetInteger(std::string_view name, int value);
    void SetFloat(std::string_view name, float value);
    bool GetBool(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    // Of the state playing on a layer ("" without a machine). During a cross-fade it is still
    // the state being left.
    std::string_view CurrentStateName(int layer = 0) const;
    std::string_view CurrentTag(int layer = 0) const;
    bool IsTag(std::string_view tag, int layer = 0) const { return CurrentTag(layer) == tag; }
    // Passes through the current state: 0.5 halfway through the first, 1.5 halfway through the
    // second (looping states); a state that does not loop goes on counting past 1.
    float NormalizedTime(int layer = 0) const;
    bool IsInTransition(int layer = 0) const;

    Foundation::IObservable<AnimatorEvent>& Events() { return events_; }

    // One step of `seconds` of state time: transitions, then sampling.
    void Advance(float seconds);
    // One frame's step by the time mode; Update calls it.
    void Tick();

    float speed = 1.0F;
    TimeMode timeMode = TimeMode::Scaled;

protected:
    void Update() override { Tick(); }

private:
    struct LayerRun {
        int state = 0;
        float time = 0.0F;       // seconds of state time
        float clipTime = -1.0F;  // where events were last looked at, -1 at entry
        int next = -1;
        float nextTime = 0.0F;
        float nextClipTime = -1.0F;
        float fade = 0.0F;
        float fadeDuration = 0.0F;
    };

    void Reset();
    int Parameter(std::string_view name, ParameterType type, std::string_view operation) const;
    void Warn(std::string_view name, std::string_view problem, std::string_view fix) const;
    float StateLength(const AnimatorState& state) const;
    float StateSpeed(const AnimatorState& state) const;
    bool Holds(const AnimatorTransition& transition, const LayerRun& run) const;
    void Take(const AnimatorTransition& transition, LayerRun& run);
    // False when a listener replaced the state machine.
    bool FireEvents(int layer, const AnimatorState& state, float length, float from, float to);
    void AddClip(const AnimationClip& clip, float clipTime, float weight);
    void AddState(const AnimatorState& state, float time, float weight);
    void BlendWeights(const AnimatorState& state) const;
    void CheckBindings();

    std::shared_ptr<const AnimatorController> controller;  // as the template gave it
    std::shared_ptr<const AnimatorController> controller_;
    IAnimationTimeSource* source_ = nullptr;
    double lastSourceTime_ = 0.0;
    bool hasSourceTime_ = false;
    bool started_ = false;
    bool checked_ = false;
    std::vector<float> parameters_;
    std::vector<LayerRun> layers_;
    // Per binding: this layer's weighted sum and weights, and the result over the layers.
    std::vector<float> sum_, weight_, out_;
    std::vector<char> has_;
    std::vector<const std::string*> sprite_, spriteOut_;
    std::vector<float> spriteWeight_;
    mutable std::vector<float> blendWeights_;
    mutable std::vector<std::string> warned_;
    Foundation::EventStream<AnimatorEvent> events_;
};

}  // namespace Platform
