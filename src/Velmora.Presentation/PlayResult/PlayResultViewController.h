#pragma once

#include <array>
#include <memory>
#include <vector>

#include "Foundation/Reactive/Subscription.h"
#include "UIKit/UIViewController.h"
#include "Velmora.Presentation/PlayResult/IPlayResultDelegates.h"
#include "Velmora.Presentation/PlayResult/PlayResultView.h"
#include "Velmora.Presentation/PlayResult/PlayResultViewRankAnimationController.h"

namespace Velmora::Presentation {

// The result screen's sequence: the screen comes in, the score counts up lighting the rank
// icons it passes, full combo and new record, the stars and then the character's experience
// grow rank by rank, and the buttons appear (at once when nothing is unlocked, after the last
// notice otherwise). A tap during the sequence jumps to its end; a tap after it shows the next
// notice.
class PlayResultViewController final : public UIKit::UIViewController<PlayResultView> {
public:
    enum class Phase { Loading, Starting, Counting, Stars, CharacterExp, Ended, Notices, AllDispatched };

    explicit PlayResultViewController(std::shared_ptr<IPlayResultViewDelegate> viewDelegate);
    // The view may outlive it until the end of the frame: it must not call back.
    ~PlayResultViewController() override;

    void ViewDidLoad() override;
    void ViewDidAppear() override;

    // Actions of the view: a tap anywhere, the two buttons.
    void SkipResultAnimation();
    void RetryButtonClicked();
    void HomeButtonClicked();

    Phase CurrentPhase() const { return phase_; }
    bool SkippedAnimation() const { return skippedAnimation_; }
    bool ButtonsShown() const { return buttonsShown_; }
    bool RankShown(int k) const { return rankShown_[static_cast<std::size_t>(k - 1)]; }
    const PlayResultViewRankAnimationController* RankAnimation() const { return rankAnimation_.get(); }

private:
    void StartSequence();
    void StopSequence();
    void OnStarted();
    void CountStep();
    void LightReachedIcons(int shownScore, bool instant);
    void AnnounceBadges();
    void NextStar();
    void NextCharaExp();
    void AfterOneFrame(void (PlayResultViewController::*next)());
    void EndSequence();
    void ShowButtons();
    void PlaySound(const char* name) const;

    std::shared_ptr<IPlayResultViewDelegate> viewDelegate_;
    std::shared_ptr<const IPlayResultViewModel> viewModel_;
    int currentUserExp_ = 0;
    int targetUserExp_ = 0;
    std::array<bool, 5> rankShown_{};
    std::unique_ptr<PlayResultViewRankAnimationController> rankAnimation_;
    Phase phase_ = Phase::Loading;
    bool skippedAnimation_ = false;
    bool buttonsShown_ = false;
    // Bumped when the running sequence is stopped: whatever it left waiting then does nothing.
    int routine_ = 0;
    std::vector<int> steps_;
    std::size_t step_ = 0;
    int highestLit_ = 0;
    bool subscribedToDispatch_ = false;
    Foundation::CompositeSubscription subscriptions_;
};

}  // namespace Velmora::Presentation
