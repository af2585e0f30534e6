/*
 * Declares the link between the combo counter's view and its data source, with a subscription that
 * lasts from load to unload.
 */
#pragma once

#include <memory>

#include "Foundation/Reactive/Subscription.h"
#include "UIKit/UIViewController.h"
#include "Velmora.Presentation/Play/Hud/ComboView.h"
#include "Velmora.Presentation/Play/Hud/HudDelegates.h"

namespace Velmora::Presentation {

class ComboViewController final : public UIKit::UIViewController<ComboView> {
public:
    explicit ComboViewController(std::shared_ptr<IComboViewModelSource> source) : source_(std::move(source)) {}
    void ViewDidLoad() override;
    void ViewDidUnload() override;

private:
    std::shared_ptr<IComboViewModelSource> source_;
    // Shared, so it outlives the source's switch to a newer view model.
    std::shared_ptr<IComboViewModel> viewModel_;
    Foundation::CompositeSubscription subscriptions_;
};

}  // namespace Velmora::Presentation
