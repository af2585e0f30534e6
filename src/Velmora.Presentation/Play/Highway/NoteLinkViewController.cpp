/*
 * Decides each frame whether the bar of one chart line can be drawn, and feeds the borrowed view
 * the transforms of its notes. Update asks Show, which gathers the transforms as it checks the
 * notes, then passes them on and sets the view's visibility. At the line's time it hides the bar,
 * signals once and does nothing from then on.
 */
#include "Velmora.Presentation/Play/Highway/NoteLinkViewController.h"

#include "Platform/Scene/GameObject.h"
#include "Velmora.Presentation/Play/Highway/NoteLinkView.h"
#include "Velmora.Presentation/Play/Highway/NoteView.h"
#include "Velmora.Presentation/Play/Highway/NoteViewController.h"

namespace Velmora::Presentation {

void NoteLinkViewController::Init(const INoteLinkViewModel& viewModel, float transitionTime,
                                  const NoteViewControllerLookup& lookup) {
    viewModel_ = &viewModel;
    controllers_.clear();
    for (const INoteViewModel* note : viewModel.LinkedNotes()) {
        // A note that the lookup lacks is left out, so NeedsView counts only the notes found.
        if (const auto at = lookup.find(note); at != lookup.end()) controllers_.push_back(at->second);
    }
    // Show adds at most one entry per controller, so it never has to allocate.
    transforms_.reserve(controllers_.size());
    checkTime_ = viewModel.ScoreTime();
    completed_ = false;
    transitionTime_ = transitionTime;
    const auto& notes = viewModel.LinkedNotes();
    // With a first note at 8 s and a transition of 2 s the bar may show from 6 s; without notes
    // the line's own time stands in.
    startTime_ = (notes.empty() ? checkTime_ : notes.front()->ScoringTime()) - transitionTime;
}

void NoteLinkViewController::AttachView(NoteLinkView& view) {
    view_ = &view;
    view_->SetActive(false);
}

NoteLinkView* NoteLinkViewController::DetachView() {
    NoteLinkView* view = view_;
    if (view_ != nullptr) {
        // The links are dropped so that the returned view holds no pointers into note views.
        view_->SetLinkTransforms(nullptr, 0);
        view_->SetActive(false);
        view_ = nullptr;
    }
    return view;
}

bool NoteLinkViewController::Show(float time) {
    if (time < startTime_ || time >= checkTime_) return false;
    transforms_.clear();
    for (const NoteViewController* controller : controllers_) {
        // One judged note takes down the whole bar, not just its own part.
        if (controller->ViewModel().IsScored()) return false;
        const NoteView* note = controller->View();
        // A note still waiting for its group's view is not in sight yet.
        if (note == nullptr) return false;
        transforms_.push_back(&note->GetTransform());
    }
    return true;
}

void NoteLinkViewController::Update(float time) {
    if (completed_) return;
    const bool shown = Show(time);
    if (view_ != nullptr) {
        if (shown) view_->SetLinkTransforms(transforms_.data(), transforms_.size());
        view_->SetActive(shown);
    }
    if (time >= checkTime_) {
        // Set before the signal, so a listener that calls Update again finds the work done and no
        // second signal goes out.
        completed_ = true;
        roleEndedSubject_.OnNext();
    }
}

}  // namespace Velmora::Presentation
