/*
 * Holds a stage together: it takes in a background, passes combo and fever on to the background's
 * parts, and runs the opening animation. Two sequences advance by frames. AddBackground starts a
 * warm-up that LateUpdate counts down and undoes, and Appear starts a wait that Update carries
 * from the trigger to the completion.
 */
#include "Velmora.Presentation/Play/Stage/StageView.h"

#include <utility>

#include "Platform/Animation/Animator.h"
#include "Platform/Render3D/ParticleEmitter.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Transform.h"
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
    // Hidden objects are only listed here and switched on in the next loop. Each is judged by its
    // own flag, so a hidden child of a hidden parent gets an entry of its own. The cast is needed
    // because the walk hands out const objects.
    added.Walk(true, [this](const Platform::GameObject& object) {
        if (!object.ActiveSelf()) warmed_.push_back({const_cast<Platform::GameObject*>(&object), {}});
        return true;
    });
    for (Warmed& hidden : warmed_) {
        hidden.position = hidden.object->GetTransform().LocalPosition();
        // Moved down before being switched on, so it is never active in its proper place. A local
        // height of 3 becomes -4997, and LateUpdate puts the saved 3 back.
        hidden.object->GetTransform().SetLocalPosition(hidden.position + glm::vec3(0.0f, -5000.0f, 0.0f));
        hidden.object->SetActive(true);
    }
    // Emitters full, so the drawer's buffers reach the fullest stage at once (they shoot from
    // below the picture, where a frame of them is not seen).
    for (auto* emitter : added.GetComponentsInChildren<Platform::ParticleEmitter>()) {
        // This loop follows the switching on, so emitters of the hidden objects are filled too.
        emitter->Emit(emitter->maxParticles);
        warmedEmitters_.push_back(emitter);
    }
    // The first LateUpdate takes this from 2 to 1 and leaves; the second reaches 0 and undoes the
    // warm-up. At 0 LateUpdate does nothing.
    warmFrames_ = 2;
    return added;
}

void StageView::LateUpdate() {
    if (warmFrames_ == 0 || --warmFrames_ > 0) return;
    // Emptied before anything moves back, so the filling burst is not left over in the picture.
    for (Platform::ParticleEmitter* emitter : warmedEmitters_) emitter->Clear();
    for (const Warmed& hidden : warmed_) {
        // Switched off before its position is restored, for the same reason it was moved before
        // being switched on.
        hidden.object->SetActive(false);
        hidden.object->GetTransform().SetLocalPosition(hidden.position);
    }
    warmed_.clear();
    warmedEmitters_.clear();
}

void StageView::UpdateCombo(int count) {
    for (ComboChangeAnimatorView* view : comboChanges) {
        if (view != nullptr) view->SetCombo(count);
    }
}

void StageView::SwitchFever(bool active) {
    for (FeverChangeView* view : feverChanges) {
        // A view that is not active and enabled is passed over and keeps its look, whereas combo
        // counts go to each view whatever its state.
        if (view != nullptr && view->IsActiveAndEnabled()) view->SwitchFever(active);
    }
}

void StageView::Appear(std::function<void()> completion) {
    // Update takes a set completion as the sign that an appear is running, so an empty one is
    // replaced by a function that does nothing.
    appearCompletion_ = completion ? std::move(completion) : [] {};
    appearFrames_ = 0;
    triggerPending_ = true;
    SetAppearTriggers();
}

// All or nothing: if either animator is not ready, neither is triggered and Update tries again, so
// the background and the lane start together. A missing animator does not hold up the other.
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

// A missing animator counts as done, so with neither present the answer is true at once.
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
    // The member is cleared before the call, so a completion that calls Appear again does not have
    // its new callback wiped. Clearing it explicitly matters, as a moved-from std::function is not
    // guaranteed to be empty.
    auto completion = std::move(appearCompletion_);
    appearCompletion_ = nullptr;
    completion();
}

}  // namespace Velmora::Presentation
