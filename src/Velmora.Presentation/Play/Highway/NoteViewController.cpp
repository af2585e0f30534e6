/*
 * Drives one note by music time: each Update first looks for a judgement, then moves the view
 * along its lane if there is none yet. The first judgement ends the movement for good and sets off
 * effect and sound, with or without a view. Hiding the view is left to Dismiss, so a judged note
 * stays where it was until the caller acts.
 */
#include "Velmora.Presentation/Play/Highway/NoteViewController.h"

#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Transform.h"
#include "Velmora.Presentation/Audio/IPlayingSEPlayable.h"
#include "Velmora.Presentation/Play/Highway/INoteEffectSource.h"
#include "Velmora.Presentation/Play/Highway/NoteView.h"

namespace Velmora::Presentation {

NoteViewController::NoteViewController(const INoteViewModel& viewModel, const NoteMotion& motion,
                                       glm::vec3 startPosition, glm::vec3 endPosition)
    : viewModel_(viewModel), motion_(motion), startPosition_(startPosition), endPosition_(endPosition) {}

void NoteViewController::SetView(NoteView* view) {
    view_ = view;
    // Letting go does not hide the old view; that falls to the caller.
    if (view_ == nullptr) {
        visible_.SetValue(false);
        return;
    }
    // A reused view still has the last note's place and face, so both are set again, attributes
    // before direction because the arrow overrides the faces. It stays hidden until Activate.
    view_->GetTransform().SetPosition(startPosition_);
    view_->ApplyAttributes(viewModel_.Attributes());
    view_->ApplyDirection(viewModel_.FlickDirection());
    view_->Owner().SetActive(false);
    visible_.SetValue(false);
}

void NoteViewController::Activate() {
    if (view_ != nullptr) view_->Owner().SetActive(true);
    visible_.SetValue(true);
}

void NoteViewController::Dismiss() {
    if (view_ != nullptr) view_->Owner().SetActive(false);
    visible_.SetValue(false);
}

void NoteViewController::Update(float time) {
    // The judgement is read first, so a note judged this frame is not moved again.
    UpdateNoteStatus();
    if (time > AppearingTime() && !finished_) UpdateViewPosition(time);
}

glm::vec3 NoteViewController::PositionAt(float time) const {
    // For a note due at 10 s with a transition of 2 s, 9 s gives 0.5, halfway when there is no
    // curve, and 11 s gives 1.5, beyond the judgement point.
    const float progress = (time - AppearingTime()) / motion_.transitionTime;
    const float f = motion_.translationCurve != nullptr ? motion_.translationCurve->Evaluate(progress) : progress;
    return startPosition_ + (endPosition_ - startPosition_) * f;
}

void NoteViewController::UpdateViewPosition(float time) {
    if (view_ != nullptr) view_->GetTransform().SetPosition(PositionAt(time));
}

void NoteViewController::Pin() {
    SetViewPosition(endPosition_);
}

void NoteViewController::SetViewPosition(const glm::vec3& position) {
    if (view_ != nullptr) view_->GetTransform().SetPosition(position);
}

void NoteViewController::UpdateNoteStatus() {
    // finished_ is never reset, so effect and sound play at most once, even if the view is lent
    // again.
    if (finished_) return;
    const NoteResult result = viewModel_.NoteResult();
    if (result == NoteResult::None) return;
    // A miss is shown by nothing at all; it still counts as shown.
    if (result != NoteResult::Miss) ShowJudgement(result);
    finished_ = true;
}

void NoteViewController::ShowJudgement(NoteResult result) {
    // Effects come in two grades: Perfect has its own and every other result shown takes the great
    // one. The sounds below tell more results apart.
    const bool perfect = result == NoteResult::Perfect;
    const bool flick = viewModel_.FlickDirection() != NoteDirection::None;
    if (INoteEffectSource* effects = motion_.noteEffectSource) {
        // Any attribute but None takes the skill effects and outranks a flick, though NoteView
        // shows the skill face for Skill alone.
        if (viewModel_.Attributes() != NoteAttributes::None) {
            perfect ? effects->GenerateSkillPerfectEffect(endPosition_)
                    : effects->GenerateSkillGreatEffect(endPosition_);
        } else if (flick) {
            perfect ? effects->GenerateFlickPerfectEffect(endPosition_)
                    : effects->GenerateFlickGreatEffect(endPosition_);
        } else {
            perfect ? effects->GeneratePerfectEffect(endPosition_) : effects->GenerateGreatEffect(endPosition_);
        }
    }
    IPlayingSEPlayable* sounds = motion_.playingSE;
    if (sounds == nullptr) return;
    // A plain flick always sounds as a flick; a skill or drop flick sounds its judgement.
    if (flick && viewModel_.Attributes() == NoteAttributes::None) {
        sounds->PlayFlick();
        return;
    }
    switch (result) {
        case NoteResult::Perfect:
            sounds->PlayPerfect();
            break;
        case NoteResult::Great:
            sounds->PlayGreat();
            break;
        case NoteResult::Good:
            sounds->PlayGood();
            break;
        default:
            sounds->PlayBad();
            break;
    }
}

}  // namespace Velmora::Presentation
