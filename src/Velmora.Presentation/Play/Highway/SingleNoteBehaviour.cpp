/*
 * Runs one note from its coming into view to its judgement. Init must come first, since the other
 * steps use the controller it creates; the lookup only borrows that controller.
 */
#include "Velmora.Presentation/Play/Highway/SingleNoteBehaviour.h"

#include "Velmora.Presentation/Play/Highway/NoteGroupView.h"

namespace Velmora::Presentation {

void SingleNoteBehaviour::Init(NoteViewControllerLookup& noteVcLookup, float onScreenTime) {
    const INoteViewModel& note = viewModel_.BeginNote();
    singleNoteVC_ = factory_.Create(note);
    noteVcLookup[&note] = singleNoteVC_.get();
    finished_ = false;
    onScreenTime_ = onScreenTime;
}

void SingleNoteBehaviour::AttachView(NoteGroupView& view) {
    view_ = &view;
    singleNoteVC_->SetView(view.CreateStart(viewModel_.BeginNote().Lane()));
}

void SingleNoteBehaviour::DetachView() {
    singleNoteVC_->SetView(nullptr);
    view_ = nullptr;
}

void SingleNoteBehaviour::Update(float time) {
    if (finished_) return;
    const INoteViewModel& note = viewModel_.BeginNote();
    if (note.NoteResult() != NoteResult::None) {
        singleNoteVC_->UpdateNoteStatus();
        singleNoteVC_->Dismiss();
        // Set before the event, so a subscriber that calls Update again returns at once.
        finished_ = true;
        completedSubject_.OnNext();
        return;
    }
    // With 1.0 on screen and a note due at 10.0, movement starts just after 9.0.
    if (onScreenTime_ > note.ScoringTime() - time) {
        singleNoteVC_->Activate();
        singleNoteVC_->Update(time);
    }
}

}  // namespace Velmora::Presentation
