#include "Velmora.Presentation/Play/Hud/FeverViewControllers.h"

namespace Velmora::Presentation {

void FeverChanceViewController::ViewDidLoad() {
    UIViewController::ViewDidLoad();
    viewModel_ = source_->GetFeverGuageViewModel();
    remembered_ = viewModel_->CurrentFeverRate();
    subscriptions_ += viewModel_->FeverRate().Subscribe([this](const float& rate) {
        if (FeverChanceView* view = ActualView()) view->ShowRate(rate, rate > remembered_);
        remembered_ = rate;
    });
    subscriptions_ += viewModel_->IsFeverTriggerd().Subscribe([this](const bool& triggered) {
        if (FeverChanceView* view = ActualView()) view->ShowTriggered(triggered);
    });
}

void FeverChanceViewController::ViewDidUnload() {
    subscriptions_.Dispose();
    UIViewController::ViewDidUnload();
}

void FeverEntryViewController::ViewDidAppear() {
    UIViewController::ViewDidAppear();
    // A banner already on its way out (fever replaced it) is left to that dismissal.
    if (!IsBeingDismissed()) Dismiss(true);
}

}  // namespace Velmora::Presentation
