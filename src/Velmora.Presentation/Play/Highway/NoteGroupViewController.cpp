/*
 * Runs one note group by music time: it picks the behaviour that fits the group, passes it the
 * view on loan and switches that view's object on and off as time crosses the group's span. Init
 * has to come first, because AttachView and Update go through the behaviour it makes. The view is
 * optional, and without one the behaviour still gets every time step.
 */
#include "Velmora.Presentation/Play/Highway/NoteGroupViewController.h"

#include "Platform/Scene/GameObject.h"
#include "Velmora.Presentation/Play/Highway/LongNoteBehaviour.h"
#include "Velmora.Presentation/Play/Highway/NoteGroupView.h"
#include "Velmora.Presentation/Play/Highway/SingleNoteBehaviour.h"
#include "Velmora.Presentation/Play/Highway/SlideNoteBehaviour.h"

namespace Velmora::Presentation {

std::unique_ptr<INoteBehaviour> MakeNoteBehaviour(const INoteGroupViewModel& viewModel,
                                                  const NoteViewControllerFactory& factory) {
    if (viewModel.NoteCount() == 1) return std::make_unique<SingleNoteBehaviour>(viewModel, factory);
    if (viewModel.IsSlide()) return std::make_unique<SlideNoteBehaviour>(viewModel, factory);
    return std::make_unique<LongNoteBehaviour>(viewModel, factory);
}

void NoteGroupViewController::Init(const INoteGroupViewModel& viewModel, float transitionTime,
                                   const NoteViewControllerFactory& factory, NoteViewControllerLookup& lookup) {
    viewModel_ = &viewModel;
    // A group starting at 10 s with a transition of 1.5 s appears at 8.5 s.
    appearanceTime_ = viewModel.StartTime() - transitionTime;
    endTime_ = viewModel.EndTime();
    noteBehaviour_ = MakeNoteBehaviour(viewModel, factory);
    noteBehaviour_->Init(lookup, transitionTime);
}

void NoteGroupViewController::AttachView(NoteGroupView& view) {
    view_ = &view;
    Show(false);
    noteBehaviour_->AttachView(view);
}

NoteGroupView* NoteGroupViewController::DetachView() {
    NoteGroupView* view = view_;
    if (view_ != nullptr) {
        // The behaviour lets go and the object is hidden while view_ is still set; clearing it
        // first would turn Show into a no-op.
        noteBehaviour_->DetachView();
        Show(false);
        view_ = nullptr;
    }
    return view;
}

bool NoteGroupViewController::Shown() const {
    return view_ != nullptr && view_->Owner().ActiveSelf();
}

void NoteGroupViewController::Show(bool shown) {
    if (view_ != nullptr) view_->Owner().SetActive(shown);
}

void NoteGroupViewController::Update(float time) {
    // Shown before the behaviour runs and hidden after it, so the notes are moved within the frame
    // that reveals them. The end is exclusive: a step that jumps past the whole span shows
    // nothing.
    if (!Shown() && time >= appearanceTime_ && time < endTime_) Show(true);
    noteBehaviour_->Update(time);
    if (Shown() && time >= endTime_) Show(false);
}

}  // namespace Velmora::Presentation
