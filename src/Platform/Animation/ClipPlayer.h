#pragma once

#include <string_view>

#include "Foundation/Reactive/EventStream.h"
#include "Platform/Animation/AnimationClip.h"
#include "Platform/Animation/AnimationTime.h"
#include "Platform/Scene/Component.h"

namespace Platform {

// Plays one clip over its object's tree without a state machine: a one-shot effect, a loop.
// Template fields: "clip" (inline), "playOnEnable", "timeMode", "speed".
class ClipPlayer : public Reflected<ClipPlayer, Component> {
public:
    static constexpr std::string_view TypeName = "ClipPlayer";
    static void DescribeFields(FieldTable<ClipPlayer>& table);

    // From the start; shows the first frame at once.
    void Play();
    // Leaves the objects where they are.
    void Stop() { playing_ = false; }
    bool IsPlaying() const { return playing_; }
    float Time() const { return time_; }

    // A clip that does not loop emits once when it reaches its end.
    Foundation::IObservable<Foundation::Unit>& Completed() { return completed_; }
    // Its events by name, as the clip passes them.
    Foundation::IObservable<std::string_view>& Events() { return events_; }

    void Advance(float seconds);

    AnimationClip clip;
    bool playOnEnable = false;
    TimeMode timeMode = TimeMode::Scaled;
    float speed = 1.0F;

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Sample(float from);

    bool playing_ = false;
    float time_ = 0.0F;
    Foundation::EventStream<Foundation::Unit> completed_;
    Foundation::EventStream<std::string_view> events_;
};

}  // namespace Platform
