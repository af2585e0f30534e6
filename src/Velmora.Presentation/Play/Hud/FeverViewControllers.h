#pragma once

#include <memory>

#include "Foundation/Reactive/Subscription.h"
#include "UIKit/UIViewController.h"
#include "Velmora.Presentation/Play/Hud/FeverChanceView.h"
#include "Velmora.Presentation/Play/Hud/HudDelegates.h"

namespace Velmora::Presentation {

// The fever chance gauge, made when the chance opens and dismissed when it closes.
class FeverChanceViewController final : public UIKit::UIViewController<FeverChanceView> {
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
class FeverEntryViewController final : public UIKit::UIViewController<FeverEntryView> {
public:
    void ViewDidAppear() override;
};

}  // namespace Velmora::Presentation
