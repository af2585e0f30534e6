/*
 * Declares the controllers of the score counter and the rank gauge. They take the same kind of
 * presenter, and each holds its view model for as long as its subscriptions may call back into it.
 */
#pragma once

#include <memory>

#include "Foundation/Reactive/Subscription.h"
#include "UIKit/UIViewController.h"
#include "Velmora.Presentation/Play/Hud/GameScoreRankView.h"
#include "Velmora.Presentation/Play/Hud/GameScoreView.h"
#include "Velmora.Presentation/Play/Hud/HudDelegates.h"

namespace Velmora::Presentation {

class GameScoreViewController final : public UIKit::UIViewController<GameScoreView> {
public:
    explicit GameScoreViewController(std::shared_ptr<IGameScoreRankPresenter> presenter)
        : presenter_(std::move(presenter)) {}
    void ViewDidLoad() override;
    void ViewDidUnload() override;
    int Total() const { return total_; }

private:
    std::shared_ptr<IGameScoreRankPresenter> presenter_;
    std::shared_ptr<IGameScoreRankViewModel> viewModel_;
    // The last score received, kept whether or not a view is loaded and not reset by unloading.
    int total_ = 0;
    Foundation::CompositeSubscription subscriptions_;
};

// Scales scores for a view that deals only in fractions and counts of marks.
class GameScoreRankViewController final : public UIKit::UIViewController<GameScoreRankView> {
public:
    explicit GameScoreRankViewController(std::shared_ptr<IGameScoreRankPresenter> presenter)
        : presenter_(std::move(presenter)) {}
    void ViewDidLoad() override;
    void ViewDidUnload() override;
    // Star marks passed: B, A, S and SS, in that order.
    static int StarsReached(int score, const RatingBaseScore& base);

private:
    std::shared_ptr<IGameScoreRankPresenter> presenter_;
    std::shared_ptr<IGameScoreRankViewModel> viewModel_;
    // The score at which the bar is full, worked out anew from the SS score at load; the fill
    // divides by it only when it is above zero.
    float topScore_ = 1.0f;
    Foundation::CompositeSubscription subscriptions_;
};

}  // namespace Velmora::Presentation
