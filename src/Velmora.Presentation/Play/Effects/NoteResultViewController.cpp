/*
 * Checks its delegate on construction and, from ViewDidLoad on, sends each judgement in the stream
 * to the view's Show.
 */
#include "Velmora.Presentation/Play/Effects/NoteResultViewController.h"

#include <stdexcept>

#include "Velmora.Presentation/Play/Effects/NoteResultPresenter.h"
#include "Velmora.Presentation/Play/Effects/NoteResultView.h"

namespace Velmora::Presentation {

NoteResultViewController::NoteResultViewController(NoteResultView& view,
                                                   std::shared_ptr<INoteResultViewDelegate> viewDelegate)
    : view_(view), viewDelegate_(std::move(viewDelegate)) {
    if (!viewDelegate_) throw std::invalid_argument("the judgement label needs its delegate");
}

// Call it once, as each call adds a subscription. The handler holds the view and not this
// controller, so the controller may go first.
void NoteResultViewController::ViewDidLoad() {
    // Held by the view, so it ends with the view whoever outlives whom.
    view_.Subscriptions() +=
        viewDelegate_->GameNoteResult().Subscribe([view = &view_](const NoteResult& r) { view->Show(r); });
}

}  // namespace Velmora::Presentation
