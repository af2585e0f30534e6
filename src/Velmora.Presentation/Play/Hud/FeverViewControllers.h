#pragma once

#include <memory>

#include "Foundation/Reactive/Subscription.h"
#include "Velmora.Presentation/Play/Hud/FeverChanceView.h"
#include "Velmora.Presentation/Play/Hud/HudDelegates.h"
#include "Velmora.Presentation/Play/Hud/HudOverlayController.h"

namespace Velmora::Presentation {

// The fever chance gauge, shown when the chance opens and hidden when it closes.
class FeverChanceViewController final : public HudOverlayController<FeverChanceView> {
public:
    static constexpr int ParticlesPerRise = 10;

    explicit FeverChanceViewController(std::shared_ptr<IFeverGaugeViewDelegate> source) : source_(std::move(source)) {}
    void ViewDidLoad() override;
    void ViewDidUnload() override;

private:
    std::shared_ptr<IFeverGaugeViewDelegate> source_;
    std::shared_ptr<IFeverGuageViewModel> viewModel_;
    float remembered_ = 0.0f;
    Foundation::CompositeSubscription subscriptions_;
};

// The fever banner: it plays "appear" as it is shown and then leaves by itself.
class FeverEntryViewController final : public HudOverlayController<FeverEntryView> {
protected:
    void DidAppearInHud() override { Withdraw(true); }
};

}  // namespace Velmora::Presentation
