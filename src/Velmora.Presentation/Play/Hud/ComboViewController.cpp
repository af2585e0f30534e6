/*
 * Asks the source for a view model on load and shows the counts it sends until unload.
 */
#include "Velmora.Presentation/Play/Hud/ComboViewController.h"

namespace Velmora::Presentation {

void ComboViewController::ViewDidLoad() {
    UIViewController::ViewDidLoad();
    viewModel_ = source_->GetComboViewModel();
    subscriptions_ += viewModel_->ComboCount().Subscribe([this](const int& count) {
        if (ComboView* view = ActualView()) view->ShowCount(count);
    });
}

void ComboViewController::ViewDidUnload() {
    // The callback captures this, so it is cut off before the base class unloads.
    subscriptions_.Dispose();
    UIViewController::ViewDidUnload();
}

}  // namespace Velmora::Presentation
