/*
 * Runs a group of several notes with one controller per note, kept in note order so that an index
 * means the same note in both lists. Init has to come first, since AttachView and Update use the
 * controllers it makes. Completion is sent once every note has a result.
 */
#include "Velmora.Presentation/Play/Highway/HeldNotesBehaviour.h"

#include "Velmora.Presentation/Play/Highway/NoteGroupView.h"
#include "Velmora.Presentation/Play/Highway/SingleNoteBehaviour.h"

namespace Velmora::Presentation {

void HeldNotesBehaviour::Init(NoteViewControllerLookup& noteVcLookup, float onScreenTime) {
    const auto& notes = viewModel_.Notes();
    controllers_.clear();
    for (const INoteViewModel* note : notes) controllers_.push_back(factory_.Create(*note));
    // Heads and ends are what the links between notes find; way points join none.
    noteVcLookup[notes.front()] = controllers_.front().get();
    noteVcLookup[notes.back()] = controllers_.back().get();
    finished_ = false;
    onScreenTime_ = onScreenTime;
}

void HeldNotesBehaviour::AttachView(NoteGroupView& view) {
    const auto& notes = viewModel_.Notes();
    const std::size_t last = notes.size() - 1;
    for (std::size_t i = 0; i <= last; ++i) {
        const int lane = notes[i]->Lane();
        NoteView* made = i == 0      ? view.CreateHoldStart(lane)
                         : i == last ? view.CreateEnd(lane)
                                     : view.CreateWayPoint(lane);
        controllers_[i]->SetView(made);
    }
}

void HeldNotesBehaviour::DetachView() {
    for (auto& controller : controllers_) controller->SetView(nullptr);
}

void HeldNotesBehaviour::Update(float time) {
    if (finished_) return;
    bool allShown = true;
    for (auto& controller : controllers_) {
        const INoteViewModel& note = controller->ViewModel();
        if (note.NoteResult() != NoteResult::None) {
            // The result is shown before the dismissal, and Finished keeps both from being
            // repeated on later frames.
            if (!controller->Finished()) {
                controller->UpdateNoteStatus();
                controller->Dismiss();
            }
            continue;
        }
        allShown = false;
        // With an onScreenTime_ of 1 and a note due at 10, it starts moving just after time 9.
        if (onScreenTime_ > note.ScoringTime() - time) {
            controller->Activate();
            controller->Update(time);
        }
    }
    if (allShown) {
        // Set before the signal, so an Update called from a subscriber returns at once.
        finished_ = true;
        completedSubject_.OnNext();
    }
}

std::unique_ptr<INoteBehaviour> MakeNoteBehaviour(const INoteGroupViewModel& viewModel,
                                                  const NoteViewControllerFactory& factory) {
    if (viewModel.NoteCount() == 1) return std::make_unique<SingleNoteBehaviour>(viewModel, factory);
    return std::make_unique<HeldNotesBehaviour>(viewModel, factory);
}

}  // namespace Velmora::Presentation
