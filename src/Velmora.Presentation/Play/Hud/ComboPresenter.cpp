/*
 * Passes each combo count to the view model handed out last; counts arriving before the first are
 * dropped.
 */
#include "Velmora.Presentation/Play/Hud/ComboPresenter.h"

namespace Velmora::Presentation {

std::shared_ptr<IComboViewModel> ComboPresenter::GetComboViewModel() {
    viewModel_ = std::make_shared<ComboViewModel>();
    return viewModel_;
}

void ComboPresenter::UpdateComboCount(int count) {
    if (viewModel_) viewModel_->SetComboCount(count);
}

}  // namespace Velmora::Presentation
