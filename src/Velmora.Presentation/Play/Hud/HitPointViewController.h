/*
 * Declares the controller that follows a player's hit points and shows them in a HitPointView
 * between load and unload.
 */
#pragma once

#include <memory>

#include "Foundation/Reactive/Subscription.h"
#include "UIKit/UIViewController.h"
#include "Velmora.Presentation/Play/Hud/HitPointView.h"
#include "Velmora.Presentation/Play/Hud/HudDelegates.h"

namespace Velmora::Presentation {

class HitPointViewController final : public UIKit::UIViewController<HitPointView> {
public:
    static constexpr float DangerRate = 0.2f;
    // The size of the burst does not depend on the amount: losing 1 point emits as many as losing
    // 50.
    static constexpr int ParticlesPerChange = 30;

    explicit HitPointViewController(std::shared_ptr<IHitPointViewDelegate> source) : source_(std::move(source)) {}
    void ViewDidLoad() override;
    void ViewDidUnload() override;

private:
    void OnHitPoint(int hitPoint);
    void OnRate(float rate);

    std::shared_ptr<IHitPointViewDelegate> source_;
    std::shared_ptr<IHitPointViewModel> viewModel_;
    // The hit points last handled, against which the next value is judged a gain or a loss.
    int remembered_ = 0;
    Foundation::CompositeSubscription subscriptions_;
};

}  // namespace Velmora::Presentation
