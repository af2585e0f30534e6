/*
 * Turns a trigger on an animator into a completion call by noting the state of layer 0 and polling
 * it. Animate settles an earlier wait, stores the new one and sets the trigger; Update then runs
 * each frame until the machine stands in a different state that carries the complete tag.
 */
#include "UIKit/Animation/UIAnimatorObserver.h"

#include "Foundation/Log/Log.h"
#include "Platform/Animation/Animator.h"
#include "Platform/Scene/GameObject.h"

namespace UIKit {

UIAnimatorObserver::UIAnimatorObserver() {
    SetEnabled(false);
}

Platform::Animator* UIAnimatorObserver::GetAnimator() {
    if (animator_ == nullptr || animator_->IsDestroyPending()) {
        animator_ = GetComponent<Platform::Animator>();
    }
    return animator_;
}

void UIAnimatorObserver::Animate(std::string_view trigger, std::function<void()> completion) {
    Platform::Animator* animator = GetAnimator();
    if (animator != nullptr && !animator->HasParameter(trigger)) {
        // An animator takes up the state machine of its template on its first step; a view
        // animated in the frame it was made (every presentation) would find no trigger yet.
        animator->Advance(0.0F);
    }
    if (animator == nullptr || !animator->HasParameter(trigger)) {
        Foundation::Log::Warning("There is no trigger in the animator.");
        if (completion) {
            completion();
        }
        return;
    }
    if (completion_) {
        auto superseded = std::move(completion_);
        completion_ = nullptr;
        superseded();
    }
    if (completion) {
        completion_ = std::move(completion);
        SetEnabled(true);
    }
    // Noted before the trigger is set: a machine already resting in a "Complete" state must leave
    // it before Update accepts the tag.
    currentStateInfo_.assign(animator->CurrentStateName(0));
    animator->SetTrigger(trigger);
}

void UIAnimatorObserver::Update() {
    Platform::Animator* animator = GetAnimator();
    if (animator == nullptr || !completion_) {
        completion_ = nullptr;
        SetEnabled(false);
        return;
    }
    if (animator->CurrentStateName(0) != currentStateInfo_ && animator->IsTag(CompleteTag, 0)) {
        // Emptied and disabled before the call, so a completion that calls Animate again keeps its
        // own new wait.
        auto completion = std::move(completion_);
        completion_ = nullptr;
        SetEnabled(false);
        completion();
    }
}

}  // namespace UIKit
