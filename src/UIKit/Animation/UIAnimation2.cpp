/*
 * Samples a clip into its object's tree at a time that runs forwards or backwards, and keeps the
 * component enabled just for that run. Animate sets the run up and shows its first pose, Update
 * feeds the frame time to Advance, and Advance ends the run and hands out the completion.
 */
#include "UIKit/Animation/UIAnimation2.h"

#include <cmath>

#include "Platform/Animation/AnimationTime.h"
#include "Platform/Scene/GameObject.h"

namespace UIKit {

UIAnimation2::UIAnimation2() {
    SetEnabled(false);
}

void UIAnimation2::Animate(const Platform::AnimationClip& clip, std::function<void()> completion) {
    Animate(clip, false, std::move(completion));
}

void UIAnimation2::Animate(const Platform::AnimationClip& clip, bool reverse, std::function<void()> completion) {
    if (auto superseded = std::move(completion_); superseded) {
        completion_ = nullptr;
        superseded();
    }
    clip_ = clip;
    completion_ = std::move(completion);
    length_ = clip.length;
    reverse_ = reverse;
    time_ = reverse ? length_ : 0.0F;
    playing_ = true;
    clip_.SampleInto(Owner(), time_);
    SetEnabled(true);
}

void UIAnimation2::Update() {
    Advance(Platform::AnimationTime::DeltaTime(Platform::TimeMode::Scaled));
}

void UIAnimation2::Advance(float seconds) {
    if (!playing_ || !std::isfinite(seconds) || seconds < 0.0F) {
        return;
    }
    time_ += reverse_ ? -seconds : seconds;
    const bool ended = reverse_ ? time_ <= 0.0F : time_ >= length_;
    if (ended) {
        // Clamped so the last sample is the exact end pose: a clip of length 0.5 at 0.45, moved on
        // by 0.1, samples 0.5.
        time_ = reverse_ ? 0.0F : length_;
    }
    clip_.SampleInto(Owner(), time_);
    if (ended) {
        playing_ = false;
        SetEnabled(false);
        // Called last, after the run is closed, so a completion may start the next clip.
        if (auto completion = std::move(completion_); completion) {
            completion_ = nullptr;
            completion();
        }
    }
}

}  // namespace UIKit
