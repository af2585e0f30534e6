/*
 * Turns a trigger on the object's state machine into a callback on arrival. Animate sets the
 * trigger and notes the state it starts from; Update then waits until that state has been left and
 * a "Complete" one is current. One completion is held at a time.
 */
#include "Velmora.Presentation/Play/Hud/HudViewAnimator.h"

#include "Foundation/Log/Log.h"
#include "Platform/Animation/Animator.h"
#include "Platform/Animation/AnimatorController.h"
#include "Platform/Scene/GameObject.h"

namespace Velmora::Presentation {

void HudViewAnimator::Animate(std::string_view trigger, std::function<void()> completion) {
    if (animator_ == nullptr || animator_->IsDestroyPending()) animator_ = GetComponent<Platform::Animator>();
    // A machine takes up its template's states on its first step.
    if (animator_ != nullptr && !animator_->HasParameter(trigger)) animator_->Advance(0.0f);
    // Completes at once, so a caller that hides its view in the completion is not left waiting.
    if (animator_ == nullptr || !animator_->HasParameter(trigger)) {
        Foundation::Log::Warning("{}: no \"{}\" trigger to animate the HUD view with", Owner().Name(), trigger);
        if (completion) completion();
        return;
    }
    if (completion_) {
        auto superseded = std::move(completion_);
        completion_ = nullptr;
        superseded();
    }
    for (const auto& parameter : animator_->Controller()->Parameters()) {
        if (parameter.type == Platform::ParameterType::Trigger) animator_->ResetTrigger(parameter.name);
    }
    animator_->SetTrigger(trigger);
    from_ = animator_->CurrentStateName(0);
    left_ = false;
    if (completion) {
        completion_ = std::move(completion);
        SetEnabled(true);
    }
}

void HudViewAnimator::Update() {
    // Reached when an animation without a completion has replaced one that was being waited for.
    if (animator_ == nullptr || !completion_) {
        completion_ = nullptr;
        SetEnabled(false);
        return;
    }
    if (animator_->CurrentStateName(0) != from_) left_ = true;
    if (left_ && animator_->IsTag(CompleteTag, 0)) {
        // Emptied and disabled before the call, since the completion may call Animate again, and
        // clearing afterwards would lose the new wait.
        auto completion = std::move(completion_);
        completion_ = nullptr;
        SetEnabled(false);
        completion();
    }
}

}  // namespace Velmora::Presentation
