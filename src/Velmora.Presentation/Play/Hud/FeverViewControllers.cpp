#include "Velmora.Presentation/Play/Hud/FeverViewControllers.h"

namespace Velmora::Presentation {

void FeverChanceViewController::ViewDidLoad() {
    HudOverlayController::ViewDidLoad();
    if (!source_) return;
    viewModel_ = source_->GetFeverGuageViewModel();
    // Let go of the source (the play presenter, which reaches the presenter that keeps this
    // controller): the view model is all the gauge follows.
    source_.reset();
    remembered_ = viewModel_->CurrentFeverRate();
    // Followed while hidden too, so a showing finds the gauge as it stands; only a rise in
    // sight sparks.
    subscriptions_ += viewModel_->FeverRate().Subscribe([this](const float& rate) {
        if (FeverChanceView* view = ActualView()) view->ShowRate(rate, rate > remembered_ && IsShowing());
        remembered_ = rate;
    });
    subscriptions_ += viewModel_->IsFeverTriggerd().Subscribe([this](const bool& triggered) {
        if (FeverChanceView* view = ActualView()) view->ShowTriggered(triggered);
    });
}

void FeverChanceViewController::ViewDidUnload() {
    subscriptions_.Dispose();
    HudOverlayController::ViewDidUnload();
}

}  // namespace Velmora::Presentation
