/*
 * Plays one clip on its own game object by moving a clock and sampling the clip at that time. Play
 * sets it running, Update feeds in scaled frame time, and Advance wraps a looping clip or ends a
 * plain one. Stopping and running out both go through Finish, which raises the done event.
 */
#include "UIKit/Animation/UIAnimation.h"

#include <cmath>

#include "Foundation/Log/Log.h"
#include "Platform/Animation/AnimationTime.h"
#include "Platform/Animation/Animator.h"
#include "Platform/Scene/GameObject.h"

namespace UIKit {

void UIAnimation::DescribeFields(Platform::FieldTable<UIAnimation>& table) {
    table.Field("animationClip", &UIAnimation::animationClip)
        .Field("animatePhysics", &UIAnimation::animatePhysics)
        .Field("playAutomatically", &UIAnimation::playAutomatically);
}

void UIAnimation::InitializeOnce() {
    if (isInitialized_) {
        return;
    }
    isInitialized_ = true;
    // A state machine on the same object would write the same fields every frame.
    if (auto* animator = GetComponent<Platform::Animator>()) {
        Foundation::Log::Warning("UIAnimation : {} has a state machine attached, which must be deleted; it is removed.",
                                 Owner().Name());
        animator->Destroy();
    }
}

void UIAnimation::OnEnable() {
    InitializeOnce();
    if (playAutomatically) {
        Play();
    }
}

void UIAnimation::Play() {
    // Play may be called before the component is first enabled.
    InitializeOnce();
    running_ = true;
    onPlay_.OnNext();
    isDone_ = false;
    if (!animationClip.loop) {
        // A plain clip starts over, while a looping one goes on from where it stood.
        time_ = 0.0F;
    }
    animationClip.SampleInto(Owner(), time_);
}

void UIAnimation::Stop() {
    if (running_) {
        Finish();
    }
}

void UIAnimation::Finish() {
    isDone_ = true;
    running_ = false;
    // Raised last, so a listener that calls Play again does not have its new run undone here.
    onDone_.OnNext();
}

void UIAnimation::SetAnimationClip(Platform::AnimationClip clip) {
    animationClip = std::move(clip);
    // running_ is left as it is: a clip swapped in during a run plays on from its own start.
    time_ = 0.0F;
}

void UIAnimation::Update() {
    Advance(Platform::AnimationTime::DeltaTime(Platform::TimeMode::Scaled));
}

void UIAnimation::Advance(float seconds) {
    // A NaN added to time_ would stay there through all later frames.
    if (!running_ || !std::isfinite(seconds) || seconds < 0.0F) {
        return;
    }
    time_ += seconds;
    const float length = animationClip.length;
    if (animationClip.loop) {
        if (length > 0.0F) {
            // Keeps the remainder: with length 2, a clock at 2.25 becomes 0.25. Length 0 is kept
            // out because fmod would give NaN.
            time_ = std::fmod(time_, length);
        }
        animationClip.SampleInto(Owner(), time_);
        return;
    }
    if (time_ >= length) {
        // A long frame may overshoot, so the clock is set to the exact end. That pose is sampled
        // before Finish, so done listeners find it in place.
        time_ = length;
        animationClip.SampleInto(Owner(), time_);
        Finish();
        return;
    }
    animationClip.SampleInto(Owner(), time_);
}

}  // namespace UIKit
