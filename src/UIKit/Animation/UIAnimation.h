#pragma once

#include <string_view>

#include "Foundation/Reactive/EventStream.h"
#include "Platform/Animation/AnimationClip.h"
#include "Platform/Scene/Component.h"

namespace UIKit {

// Plays one clip over its object's tree, by itself when it is enabled (playAutomatically) or
// when told: a badge that pulses, a banner that slides in once. A clip that does not loop ends
// by itself and says so; a looping one plays until stopped. It runs on the scaled frame time,
// so a paused game pauses it.
// Template fields: "animationClip" (inline, see AnimationClip), "playAutomatically",
// "animatePhysics" (kept for templates; there is no physics step, it plays in the frame update).
class UIAnimation : public Platform::Reflected<UIAnimation, Platform::Component> {
public:
    static constexpr std::string_view TypeName = "UIAnimation";
    static void DescribeFields(Platform::FieldTable<UIAnimation>& table);

    // Starts it (or starts a clip that does not loop over from its beginning).
    void Play();
    // Ends it where it is, as if it had reached its end.
    void Stop();
    bool IsPlaying() const { return running_; }
    bool IsDone() const { return isDone_; }
    float Time() const { return time_; }
    void SetAnimationClip(Platform::AnimationClip clip);

    Foundation::IObservable<Foundation::Unit>& OnPlay() { return onPlay_; }
    Foundation::IObservable<Foundation::Unit>& OnDone() { return onDone_; }

    // Moves it on by `seconds` (what each frame does with the frame time).
    void Advance(float seconds);

    Platform::AnimationClip animationClip;
    bool animatePhysics = false;
    bool playAutomatically = true;

protected:
    void OnEnable() override;
    void Update() override;

private:
    void InitializeOnce();
    void Finish();

    bool isInitialized_ = false;
    bool running_ = false;
    bool isDone_ = false;
    float time_ = 0.0F;
    Foundation::EventStream<Foundation::Unit> onPlay_;
    Foundation::EventStream<Foundation::Unit> onDone_;
};

}  // namespace UIKit
