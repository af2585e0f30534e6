#pragma once

#include <memory>

#include "Velmora.Domain/UseCases/MusicScore/PlayOutputs.h"
#include "Velmora.Presentation/Play/Hud/HudDelegates.h"

namespace Velmora::Presentation {

class ComboPresenter final : public IComboOutput, public IComboViewModelSource {
public:
    // A new view model each time; the latest is the one the combo goes to.
    std::shared_ptr<IComboViewModel> GetComboViewModel() override;
    void UpdateComboCount(int count) override;

private:
    std::shared_ptr<ComboViewModel> viewModel_;
};

}  // namespace Velmora::Presentation
