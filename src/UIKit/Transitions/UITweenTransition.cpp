/*
 * Plays a view's container transitions by blending between two poses of alpha, offset and scale.
 * Animate picks the start and end pose for the trigger, and the tween feeds Blend, which writes
 * each step through Apply. Complete ends the run and hands control back to the caller. The pose
 * last applied is kept throughout, because both the resting place and the start of a leaving
 * transition are worked out from it.
 */
#include "UIKit/Transitions/UITweenTransition.h"

#include "Foundation/Log/Log.h"
#include "Platform/Render/CanvasGroup.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/RectTransform.h"
#include "UIKit/UIContext.h"
#include "UIKit/UIView.h"

namespace UIKit {

void UITweenTransition::DescribeFields(Platform::FieldTable<UITweenTransition>& table) {
    table.Field("duration", &UITweenTransition::duration)
        .Field("ease", &UITweenTransition::ease)
        .Field("exitEase", &UITweenTransition::exitEase)
        .Field("slide", &UITweenTransition::slide)
        .Field("slideInSize", &UITweenTransition::slideInSize)
        .Field("scale", &UITweenTransition::scale)
        .Field("fade", &UITweenTransition::fade)
        .Field("suspendShift", &UITweenTransition::suspendShift)
        .Field("suspendAlpha", &UITweenTransition::suspendAlpha);
}

// With slide (1, 0) and a view 800 by 600, slideInSize gives an offset of (800, 0); without it, or
// without a rect transform, the offset is (1, 0).
glm::vec2 UITweenTransition::Slide() const {
    const Platform::RectTransform* rect = Owner().GetRectTransform();
    return slideInSize && rect != nullptr ? slide * rect->Size() : slide;
}

UITweenTransition::Pose UITweenTransition::Hidden() const {
    return {fade ? 0.0F : 1.0F, Slide(), scale};
}

// The shift goes against the slide: a slide of (800, 0) and a suspendShift of 0.3 push the view to
// (-240, 0).
UITweenTransition::Pose UITweenTransition::Suspended() const {
    return {suspendAlpha, -Slide() * suspendShift, 1.0F};
}

void UITweenTransition::Apply(const Pose& pose) {
    if (Platform::RectTransform* rect = Owner().GetRectTransform()) {
        // The resting place is wherever layout put the view, less what this component added.
        const glm::vec2 rest = rect->AnchoredPosition() - current_.offset;
        // For example, a view at x 900 with a current offset of 800 rests at 100, so a pose offset
        // of 400 puts it at 500.
        rect->SetAnchoredPosition(rest + pose.offset);
        rect->SetLocalScale({pose.scale, pose.scale, 1.0F});
    }
    // The view takes the alpha if there is one, else the canvas group; with neither, only place
    // and scale change.
    if (auto* view = GetComponent<UIView>()) {
        view->SetAlpha(pose.alpha);
    } else if (auto* group = GetComponent<Platform::CanvasGroup>()) {
        group->SetAlpha(pose.alpha);
    }
    // Recorded last: the next Apply subtracts this offset, and a stale one would make the view
    // drift from its resting place.
    current_ = pose;
}

// Going from offset 800 to 0, t = 0.25 gives 600. Nothing clamps t here.
void UITweenTransition::Blend(float t) {
    Apply({from_.alpha + (to_.alpha - from_.alpha) * t, from_.offset + (to_.offset - from_.offset) * t,
           from_.scale + (to_.scale - from_.scale) * t});
}

void UITweenTransition::Complete() {
    playing_ = false;
    completed_.Dispose();
    // Moved out and cleared before the call, because a transition started inside it stores its own
    // completion in the same field. For the same reason playing_ is already false, or that new
    // Animate would try to finish this run again.
    auto completion = std::move(completion_);
    completion_ = nullptr;
    if (completion) {
        completion();  // may start the next transition on this component
    }
}

void UITweenTransition::FinishRunning() {
    if (!playing_) {
        return;
    }
    tween_.Cancel();
    Apply(to_);
    Complete();
}

void UITweenTransition::Animate(std::string_view trigger, std::function<void()> completion) {
    // Comes before the poses are chosen, so a "disappear" that overtakes an "appear" starts from
    // rest and not from halfway. An unknown trigger ends the running transition too.
    FinishRunning();
    Platform::Ease curve = ease;
    if (trigger == "appear") {
        from_ = Hidden();
        to_ = Rest();
    } else if (trigger == "disappear") {
        from_ = current_;
        to_ = Hidden();
        curve = exitEase;
    } else if (trigger == "suspend") {
        from_ = current_;
        to_ = Suspended();
        curve = exitEase;
    } else if (trigger == "resume") {
        from_ = Suspended();
        to_ = Rest();
    } else {
        Foundation::Log::Warning("There is no trigger in the animator.");
        if (completion) {
            completion();
        }
        return;
    }
    completion_ = std::move(completion);
    playing_ = true;
    Apply(from_);  // no frame shows the view where it was before the transition began

    Platform::TweenService* tweens = UIContext::Main().Tweens();
    // A duration of zero or less takes the same short way as a missing service, but without the
    // warning. The completion then runs before Animate returns.
    if (tweens == nullptr || duration <= 0.0F) {
        if (tweens == nullptr && !warnedNoService_) {
            warnedNoService_ = true;
            Foundation::Log::Warning("{} : no tween service is installed in the UI context; transitions end at once.",
                                     Owner().Name());
        }
        Apply(to_);
        Complete();
        return;
    }
    Platform::TweenStep step = Platform::Tweens::Value(
        0.0F, 1.0F, duration, [this](float t) { Blend(t); }, curve);
    step.target = this;  // a view destroyed mid-way ends its tween quietly
    tween_ = tweens->Play(std::move(step), {.time = Platform::TimeMode::Unscaled});
    completed_ = tween_.Completed().Subscribe([this](const Foundation::Unit&) { Complete(); });
}

void UITweenTransition::OnDestroy() {
    // Whoever waits on a view that is going hears of its end from the view's own lifecycle.
    completed_.Dispose();
    tween_.Cancel();
    completion_ = nullptr;
    playing_ = false;
}

}  // namespace UIKit
