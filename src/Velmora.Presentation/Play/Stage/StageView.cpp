#include "Velmora.Presentation/Play/Stage/StageView.h"

#include <utility>

#include "Platform/Animation/Animator.h"
#include "Platform/Scene/GameObject.h"
#include "Velmora.Presentation/Play/Stage/ComboChangeAnimatorView.h"
#include "Velmora.Presentation/Play/Stage/FeverChangeView.h"

namespace Velmora::Presentation {

void StageView::DescribeFields(Platform::FieldTable<StageView>& table) {
    table.Field("feverChanges", &StageView::feverChanges);
    table.Field("comboChanges", &StageView::comboChanges);
    table.Field("commonBackgroundAnimator", &StageView::commonBackgroundAnimator);
    table.Field("laneAnimator", &StageView::laneAnimator);
}

void StageView::Awake() {
    SwitchFever(false);
}

Platform::GameObject& StageView::AddBackground(std::unique_ptr<Platform::GameObject> background) {
    Platform::GameObject& added = Owner().AddChild(std::move(background));
    for (auto* view : added.GetComponentsInChildren<FeverChangeView>(true)) feverChanges.push_back(view);
    for (auto* view : added.GetComponentsInChildren<ComboChangeAnimatorView>(true)) comboChanges.push_back(view);
    return added;
}

void StageView::UpdateCombo(int count) {
    for (ComboChangeAnimatorView* view : comboChanges) {
        if (view != nullptr) view->SetCombo(count);
    }
}

void StageView::SwitchFever(bool active) {
    for (FeverChangeView* view : feverChanges) {
        if (view != nullptr && view->IsActiveAndEnabled()) view->SwitchFever(active);
    }
}

void StageView::Appear(std::function<void()> completion) {
    appearCompletion_ = completion ? std::move(completion) : [] {};
    appearFrames_ = 0;
    triggerPending_ = true;
    SetAppearTriggers();
}

void StageView::SetAppearTriggers() {
    // An animator takes its state machine on its first step; a trigger before that is lost.
    for (const Platform::Animator* animator : {commonBackgroundAnimator, laneAnimator}) {
        if (animator != nullptr && animator->Controller() == nullptr) return;
    }
    triggerPending_ = false;
    for (Platform::Animator* animator : {commonBackgroundAnimator, laneAnimator}) {
        if (animator != nullptr) animator->SetTrigger("appear");
    }
}

bool StageView::AppearDone() const {
    for (const Platform::Animator* animator : {commonBackgroundAnimator, laneAnimator}) {
        if (animator != nullptr && !animator->IsTag("Complete")) return false;
    }
    return true;
}

void StageView::Update() {
    if (!appearCompletion_) return;
    if (triggerPending_) {
        SetAppearTriggers();
        return;
    }
    // A state already tagged "Complete" before the trigger was taken does not count.
    if (++appearFrames_ < 2 || !AppearDone()) return;
    auto completion = std::move(appearCompletion_);
    appearCompletion_ = nullptr;
    completion();
}

}  // namespace Velmora::Presentation
