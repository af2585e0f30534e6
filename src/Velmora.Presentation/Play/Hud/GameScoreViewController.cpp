/*
 * Connects the score counter and the rank gauge to the view model their presenter supplies. Both
 * controllers fetch it as their view loads, follow the score from then on and stop at unload.
 */
#include "Velmora.Presentation/Play/Hud/GameScoreViewController.h"

#include <algorithm>

#include "Velmora.Presentation/Play/Hud/GameScoreRankView.h"

namespace Velmora::Presentation {

void GameScoreViewController::ViewDidLoad() {
    UIViewController::ViewDidLoad();
    // total_ outlives an unload, so a view loaded again starts at the last score instead of
    // counting up from zero.
    if (GameScoreView* view = ActualView()) view->ShowImmediately(total_);
    viewModel_ = presenter_->GetViewModel();
    subscriptions_ += viewModel_->CurrentScore().Subscribe([this](const int& score) {
        total_ = score;
        if (GameScoreView* view = ActualView()) view->CountTo(score);
    });
}

void GameScoreViewController::ViewDidUnload() {
    // The callbacks capture this controller and reach for its view, so they end before the base
    // class unloads.
    subscriptions_.Dispose();
    UIViewController::ViewDidUnload();
}

int GameScoreRankViewController::StarsReached(int score, const RatingBaseScore& base) {
    // A score equal to a threshold counts. With 100, 300, 600 and 900, a score of 300 gives 2. The
    // thresholds must ascend, as LightStars lights that many marks from the left.
    return (score >= base.BRankScore ? 1 : 0) + (score >= base.ARankScore ? 1 : 0) +
           (score >= base.SRankScore ? 1 : 0) + (score >= base.SSRankScore ? 1 : 0);
}

void GameScoreRankViewController::ViewDidLoad() {
    UIViewController::ViewDidLoad();
    viewModel_ = presenter_->GetViewModel();
    const RatingBaseScore& base = viewModel_->RatingBaseScore();
    // With an SS score of 1000 the bar is full at 1100 and the SS mark sits at about 0.91 of the
    // width. The scale and the marks are set once per load, so the thresholds must be known by
    // now.
    topScore_ = static_cast<float>(base.SSRankScore) * 1.1f;
    if (GameScoreRankView* view = ActualView(); view != nullptr && topScore_ > 0.0f) {
        view->PlaceStars(
            static_cast<float>(base.BRankScore) / topScore_, static_cast<float>(base.ARankScore) / topScore_,
            static_cast<float>(base.SRankScore) / topScore_, static_cast<float>(base.SSRankScore) / topScore_);
    }
    subscriptions_ += viewModel_->CurrentScore().Subscribe([this](const int& score) {
        GameScoreRankView* view = ActualView();
        if (view == nullptr) return;
        // Beyond the top score the bar stays full; without a top score it stays empty, which also
        // avoids dividing by zero.
        view->SetFill(topScore_ > 0.0f ? std::clamp(static_cast<float>(score) / topScore_, 0.0f, 1.0f) : 0.0f);
        view->LightStars(StarsReached(score, viewModel_->RatingBaseScore()));
    });
}

void GameScoreRankViewController::ViewDidUnload() {
    subscriptions_.Dispose();
    UIViewController::ViewDidUnload();
}

}  // namespace Velmora::Presentation
