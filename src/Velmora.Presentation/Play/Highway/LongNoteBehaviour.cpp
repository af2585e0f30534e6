/*
 * Drives a head and an end controller from the results in the view model. Each Update treats the
 * head first and then the end: an unjudged note travels, a hit head is pinned with its effect
 * running, and a judged end closes the group. Init makes the controllers, so it has to precede the
 * other calls, while the view may come and go.
 */
#include "Velmora.Presentation/Play/Highway/LongNoteBehaviour.h"

#include "Velmora.Presentation/Play/Highway/NoteGroupView.h"

namespace Velmora::Presentation {

void LongNoteBehaviour::Init(NoteViewControllerLookup& noteVcLookup, float onScreenTime) {
    startVC_ = factory_.Create(viewModel_.BeginNote());
    noteVcLookup[&viewModel_.BeginNote()] = startVC_.get();
    endVC_ = factory_.Create(viewModel_.EndNote());
    noteVcLookup[&viewModel_.EndNote()] = endVC_.get();
    finished_ = false;
    onScreenTime_ = onScreenTime;
}

void LongNoteBehaviour::AttachView(NoteGroupView& view) {
    view_ = &view;
    startVC_->SetView(view.CreateHoldStart(viewModel_.BeginNote().Lane()));
    endVC_->SetView(view.CreateEnd(viewModel_.EndNote().Lane()));
}

void LongNoteBehaviour::DetachView() {
    // Released while view_ is still set, since the glow can only be ended through the view.
    effect_.Release(view_);
    startVC_->SetView(nullptr);
    endVC_->SetView(nullptr);
    view_ = nullptr;
}

void LongNoteBehaviour::Update(float time) {
    if (finished_) {
        startVC_->Dismiss();
        endVC_->Dismiss();
        // The end's judgement leaves the effect running; it stops here on the next update, or in
        // DetachView if that comes first.
        effect_.Release(view_);
        return;
    }
    UpdateHead(time);
    UpdateEnd(time);
}

void LongNoteBehaviour::UpdateHead(float time) {
    const INoteViewModel& head = viewModel_.BeginNote();
    const NoteResult result = head.NoteResult();
    if (result == NoteResult::None) {
        if (onScreenTime_ > head.ScoringTime() - time) {
            startVC_->Activate();
            if (view_ != nullptr) {
                // The end may not be on screen yet, so the band is given the end's start position
                // to run to meanwhile.
                view_->SetNextPoint(endVC_->StartPosition());
                view_->EnableLink(true);
            }
            startVC_->Update(time);
        }
        return;
    }
    if (result == NoteResult::Miss) {
        startVC_->Dismiss();
        return;
    }
    // Held: the head waits on the line, and the glow with it.
    if (view_ != nullptr) view_->SetEffectPosition(startVC_->EndPosition());
    startVC_->Pin();
    startVC_->UpdateNoteStatus();
    // The result stays on the note, so this branch runs every frame; the check keeps one hold to
    // one sound and one glow.
    if (!effect_.Running()) effect_.Start(view_, result);
}

void LongNoteBehaviour::UpdateEnd(float time) {
    const INoteViewModel& end = viewModel_.EndNote();
    const NoteResult result = end.NoteResult();
    if (result == NoteResult::None) {
        if (onScreenTime_ > end.ScoringTime() - time) {
            endVC_->Activate();
            endVC_->Update(time);
        }
        return;
    }
    if (result != NoteResult::Miss) {
        endVC_->Pin();
        endVC_->UpdateNoteStatus();
    }
    endVC_->Dismiss();
    if (view_ != nullptr) view_->EnableLink(false);
    finished_ = true;
    completedSubject_.OnNext();
}

}  // namespace Velmora::Presentation
