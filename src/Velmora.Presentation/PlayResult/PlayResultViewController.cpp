/*
 * Plays the result screen as a chain of phases. ViewDidLoad fills the view from the view model,
 * and ViewDidAppear starts the chain: the start animation, the score count, the stars, the
 * character's experience, then the end. Steps hand over through the view's frame handler and its
 * watchers, and each callback carries the routine number it was made under, so raising that number
 * silences it. A tap stops the chain and writes the final values directly; after the end, taps ask
 * the delegate for unlock notices until the buttons are up.
 */
#include "Velmora.Presentation/PlayResult/PlayResultViewController.h"

#include <algorithm>

#include "Platform/Animation/Animator.h"
#include "Platform/Render/Image.h"
#include "Platform/Render/Text.h"
#include "Platform/Scene/GameObject.h"
#include "UIKit/IUISoundPlayable.h"
#include "UIKit/UIContext.h"
#include "Velmora.Presentation/PlayResult/AnimatableNumberText.h"
#include "Velmora.Presentation/PlayResult/ScoreFormat.h"

namespace Velmora::Presentation {

namespace {

// This helper and the three below ignore a null pointer, so a view that lacks one of these
// components can still be filled.
void SetActive(Platform::GameObject* object, bool active) {
    if (object != nullptr) object->SetActive(active);
}

void SetText(Platform::Text* text, int value) {
    if (text != nullptr) text->SetText(PlayResultText::ScoreFormat(value));
}

// Sets the number outright, where SetValue in OnStarted lets it count up.
void Jump(AnimatableNumberText* text, int value) {
    if (text != nullptr) text->SetActualValue(static_cast<float>(value));
}

void Trigger(Platform::Animator* animator, const char* name) {
    if (animator != nullptr) animator->SetTrigger(name);
}

}  // namespace

PlayResultViewController::PlayResultViewController(std::shared_ptr<IPlayResultViewDelegate> viewDelegate)
    : viewDelegate_(std::move(viewDelegate)) {
    RegisterAction("SkipResultAnimation", &PlayResultViewController::SkipResultAnimation);
    RegisterAction("RetryButtonClicked", &PlayResultViewController::RetryButtonClicked);
    RegisterAction("HomeButtonClicked", &PlayResultViewController::HomeButtonClicked);
}

PlayResultViewController::~PlayResultViewController() {
    // The frame handler and the watchers hold this pointer, so they are taken off the view here.
    StopSequence();
}

void PlayResultViewController::ViewDidLoad() {
    UIViewController::ViewDidLoad();
    viewModel_ = viewDelegate_->GetPlayResultViewModel();
    const IPlayResultViewModel& vm = *viewModel_;
    PlayResultView& view = *ActualView();
    if (view.musicTitleText != nullptr) view.musicTitleText->SetText(vm.MusicTitle());
    if (view.albumArt != nullptr) view.albumArt->SetSprite(vm.MusicArtPath());
    if (view.characterGraphic != nullptr) view.characterGraphic->SetSprite(vm.CharacterImagePath());
    if (view.characterGraphicBack != nullptr) view.characterGraphicBack->SetSprite(vm.CharacterImagePath());
    if (view.messageText != nullptr) view.messageText->SetText(vm.CharacterMessage());

    currentUserExp_ = vm.UserPreviousExp();
    // The stars grow only by the ranks gained over the previous one. With 10 stars, previous rank
    // 2 and new rank 4 the target is 12; with new rank 1 the difference is negative and the target
    // stays 10.
    targetUserExp_ = vm.UserPreviousExp() + std::max(static_cast<int>(vm.ScoreRank()) - vm.PreviousRank(), 0);
    SetText(view.userExp, currentUserExp_);
    SetText(view.charaExp, vm.CharacterPreviousExp());
    // Built from the starting experience, so currentUserExp_ has to be set first. The steps count
    // upwards from these values.
    rankAnimation_ = std::make_unique<PlayResultViewRankAnimationController>(
        &view, vm.RatingBaseScore(), vm.Score(), vm.PreviousRank(), currentUserExp_, vm.CharacterPreviousExp());

    SetActive(view.musicNormalDifficulty, vm.Difficulty() == GameDifficulty::Normal);
    SetActive(view.musicWizardDifficulty, vm.Difficulty() == GameDifficulty::Wizard);
    SetActive(view.musicUltimateDifficulty, vm.Difficulty() == GameDifficulty::Ultimate);

    if (!vm.IsFullCombo()) {
        SetActive(view.fullComboObject, false);
        SetActive(view.allFantasticObject, false);
    } else {
        // One badge: all Perfect is the better of the two.
        SetActive(view.fullComboObject, !vm.AllFantastic());
        SetActive(view.allFantasticObject, vm.AllFantastic());
    }
    // Only ever switched off here. For a new record the object is left as it was, and
    // AnnounceBadges fires its trigger once the score has been counted.
    if (!vm.UpdateScoreCount()) SetActive(view.newRecordObject, false);
    SetActive(view.nextIconObject, false);
    SetActive(view.buttonsObject, false);
    if (view.mainAnimator != nullptr) {
        // Advanced by nothing before the parameter is set; the rank icons take the same step when
        // their parameter is not there yet.
        view.mainAnimator->Advance(0.0F);
        view.mainAnimator->SetBool("AllFantastic", vm.AllFantastic());
    }
    if (view.rankLetterText != nullptr) view.rankLetterText->SetText("");

    Jump(view.perfectValueText, vm.PerfectCount());
    Jump(view.greatValueText, vm.GreatCount());
    Jump(view.goodValueText, vm.GoodCount());
    Jump(view.badValueText, vm.BadCount());
    Jump(view.missValueText, vm.MissCount());
    Jump(view.maxComboValueText, vm.MaxComboCount());
    // The counts above stand at their final values from the start, but the score begins at 0 so
    // that it can count up.
    Jump(view.scoreValueText, 0);
}

void PlayResultViewController::ViewDidAppear() {
    UIViewController::ViewDidAppear();
    // The flag is also set when the sequence ends by itself, so a finished screen that appears
    // again does not replay. One that appears again midway starts over.
    if (!skippedAnimation_) StartSequence();
}

void PlayResultViewController::StartSequence() {
    StopSequence();
    phase_ = Phase::Starting;
    // Captured by value: once StopSequence raises routine_, the callbacks below no longer match
    // and return.
    const int routine = routine_;
    // Installed before the start animation but idle until OnStarted moves the phase to Counting.
    ActualView()->SetFrameHandler([this, routine] {
        if (routine == routine_ && phase_ == Phase::Counting) CountStep();
    });
    ActualView()->Animate("Start", [this, routine] {
        if (routine == routine_) OnStarted();
    });
}

void PlayResultViewController::StopSequence() {
    // Raised even when no view is loaded; only the calls that need the view come after the check.
    ++routine_;
    if (!IsViewLoaded()) return;
    ActualView()->SetFrameHandler({});
    ActualView()->ClearWatchers();
}

void PlayResultViewController::OnStarted() {
    PlayResultView& view = *ActualView();
    // The first icon is lit without asking the score, which is why LightReachedIcons goes down
    // only to 2. It is marked new when the previous rank is 0 or less.
    view.TriggerRankIconAnimator(view.rank1Icon, viewModel_->PreviousRank() <= 0, false);
    rankShown_[0] = true;
    highestLit_ = std::max(highestLit_, 1);
    view.SetRankLetter(1);
    Trigger(view.mainAnimator, "RankUp");
    // Starts the count that CountStep follows through Current().
    if (view.scoreValueText != nullptr) view.scoreValueText->SetValue(static_cast<float>(viewModel_->Score()));
    phase_ = Phase::Counting;
}

void PlayResultViewController::CountStep() {
    PlayResultView& view = *ActualView();
    // Without a score text the final score is taken at once, so counting ends in its first step.
    const int shown = view.scoreValueText != nullptr ? view.scoreValueText->Current() : viewModel_->Score();
    LightReachedIcons(shown, false);
    if (shown != viewModel_->Score()) return;
    AnnounceBadges();
    steps_.clear();
    // Only newly reached ranks earn a star. With previous rank 2 and a score that reaches rank 4,
    // steps_ becomes 3, 4.
    for (int k = 1; k <= 5; ++k) {
        if (rankAnimation_->New(k)) steps_.push_back(k);
    }
    step_ = 0;
    // Leaving Counting also stops the frame handler, still installed, from calling CountStep
    // again.
    phase_ = Phase::Stars;
    NextStar();
}

void PlayResultViewController::LightReachedIcons(int shownScore, bool instant) {
    PlayResultView& view = *ActualView();
    const std::array<UIKit::UIAnimatorObserver*, 5> icons{view.rank1Icon, view.rank2Icon, view.rank3Icon,
                                                          view.rank4Icon, view.rank5Icon};
    int lit = 0;
    // From the top, so that a frame that passes several thresholds lights SS first.
    for (int k = 5; k >= 2; --k) {
        const auto index = static_cast<std::size_t>(k - 1);
        // An icon already triggered is passed over, so calling this every frame, or once more on a
        // skip, does not start it twice.
        if (rankShown_[index] || shownScore < rankAnimation_->Threshold(k)) continue;
        view.TriggerRankIconAnimator(icons[index], viewModel_->PreviousRank() < k, instant);
        rankShown_[index] = true;
        lit = std::max(lit, k);
    }
    // The letter changes once per call and never goes down here. If one frame passes ranks 2 and
    // 3, both icons are queued but the letter goes straight to 3 with a single "RankUp".
    if (lit > highestLit_) {
        highestLit_ = lit;
        view.SetRankLetter(lit);
        Trigger(view.mainAnimator, "RankUp");
    }
}

void PlayResultViewController::AnnounceBadges() {
    PlayResultView& view = *ActualView();
    if (viewModel_->IsFullCombo()) Trigger(view.mainAnimator, "FullCombo");
    if (viewModel_->UpdateScoreCount()) Trigger(view.mainAnimator, "NewRecord");
}

void PlayResultViewController::NextStar() {
    PlayResultView& view = *ActualView();
    // Also the way out when no rank is new: steps_ is empty and the character's experience
    // follows.
    if (step_ >= steps_.size()) {
        AfterOneFrame(&PlayResultViewController::NextCharaExp);
        return;
    }
    const int k = steps_[step_];
    if (view.mainAnimator != nullptr) {
        // The number is set before the trigger, so the transition it starts sees the right rank.
        view.mainAnimator->SetInteger("Rank", k);
        view.mainAnimator->SetTrigger("User_Rank");
    }
    const int routine = routine_;
    view.WatchUnitExpComplete(PlayResultView::UserExpWatcher, [this, routine, k] {
        if (routine != routine_) return;
        PlaySound("GetStar");
        // Counted from the previous rank: with 10 stars and previous rank 2, rank 3 shows 11 and
        // rank 4 shows 12.
        SetText(ActualView()->userExp, rankAnimation_->StartUserExp() + (k - viewModel_->PreviousRank()));
        ++step_;
        NextStar();
    });
}

void PlayResultViewController::NextCharaExp() {
    PlayResultView& view = *ActualView();
    // Entered once from the stars and then again after each step; the phase check keeps the list
    // from being rebuilt and the position from being reset.
    if (phase_ != Phase::CharacterExp) {
        phase_ = Phase::CharacterExp;
        steps_.clear();
        for (int k = 1; k <= 5; ++k) {
            // Every achieved rank counts here, new or not, unlike the stars.
            if (rankAnimation_->Achieved(k)) steps_.push_back(k);
        }
        step_ = 0;
    }
    if (step_ >= steps_.size()) {
        AfterOneFrame(&PlayResultViewController::EndSequence);
        return;
    }
    const int k = steps_[step_];
    if (view.mainAnimator != nullptr) {
        view.mainAnimator->SetInteger("Rank", k);
        view.mainAnimator->SetTrigger("Character_Exp");
    }
    const int routine = routine_;
    view.WatchUnitExpComplete(PlayResultView::CharaExpWatcher, [this, routine, k] {
        if (routine != routine_) return;
        PlaySound("GetStar");
        // The full amount up to this rank, not an increment: starting from 20, ranks 1, 2 and 3
        // show 21, 22 and 23.
        SetText(ActualView()->charaExp, rankAnimation_->StartCharaExp() + k);
        ++step_;
        NextCharaExp();
    });
}

// Runs the step from the frame handler instead of the current call stack. Called from the frame
// handler it waits for the next Update; called from a watcher it runs later in the same one.
void PlayResultViewController::AfterOneFrame(void (PlayResultViewController::*next)()) {
    const int routine = routine_;
    ActualView()->SetFrameHandler([this, routine, next] {
        if (routine != routine_) return;
        // Cleared before the step runs, because the step may install a handler of its own.
        ActualView()->SetFrameHandler({});
        (this->*next)();
    });
}

void PlayResultViewController::EndSequence() {
    // From here on a tap no longer skips but asks for the next notice.
    skippedAnimation_ = true;
    phase_ = Phase::Ended;
    if (!viewModel_->UnlockNeeded()) {
        ShowButtons();
    } else {
        SetActive(ActualView()->nextIconObject, true);
    }
}

void PlayResultViewController::ShowButtons() {
    // Reached from the end of the sequence and from the delegate's signal; the guard makes the
    // buttons appear once.
    if (buttonsShown_) return;
    buttonsShown_ = true;
    PlayResultView& view = *ActualView();
    SetActive(view.buttonsObject, true);
    Trigger(view.mainAnimator, "Button_Appear");
}

void PlayResultViewController::SkipResultAnimation() {
    if (!IsViewLoaded()) return;
    PlayResultView& view = *ActualView();
    if (!skippedAnimation_) {
        // Stopped first, so that no waiting step can overwrite the final values written below.
        StopSequence();
        const IPlayResultViewModel& vm = *viewModel_;
        Jump(view.perfectValueText, vm.PerfectCount());
        Jump(view.greatValueText, vm.GreatCount());
        Jump(view.goodValueText, vm.GoodCount());
        Jump(view.badValueText, vm.BadCount());
        Jump(view.missValueText, vm.MissCount());
        Jump(view.maxComboValueText, vm.MaxComboCount());
        Jump(view.scoreValueText, vm.Score());
        // The same end value as the played steps: starting from 20 with rank 3 it shows 23.
        SetText(view.charaExp, vm.CharacterPreviousExp() + static_cast<int>(vm.ScoreRank()));
        SetText(view.userExp, targetUserExp_);
        AnnounceBadges();
        LightReachedIcons(vm.Score(), true);
        view.TriggerRankIconAnimator(view.rank1Icon, vm.PreviousRank() <= 0, true);
        rankShown_[0] = true;
        // Taken from the rank itself, whatever the count had lit so far.
        highestLit_ = static_cast<int>(vm.ScoreRank());
        view.SetRankLetter(highestLit_);
        view.Animate("Skip", {});
        PlaySound("Tap");
        EndSequence();
        return;
    }
    // The sequence is over: each tap brings the next notice, until the buttons are up.
    if (buttonsShown_) return;
    SetActive(view.nextIconObject, false);
    // Subscribed once however many taps follow, and before the delegate is asked, so a signal sent
    // during that very call is not missed.
    if (!subscribedToDispatch_) {
        subscribedToDispatch_ = true;
        subscriptions_ += viewDelegate_->OnAllUnlockDispatched().Subscribe([this](const Foundation::Unit&) {
            phase_ = Phase::AllDispatched;
            ShowButtons();
        });
    }
    // Set before the call: if the delegate signals from inside it, the handler's AllDispatched
    // must remain.
    phase_ = Phase::Notices;
    viewDelegate_->ExecuteDispatchUnlockPresentation();
}

void PlayResultViewController::RetryButtonClicked() {
    // The action can arrive before the buttons are up and is then ignored; the home button follows
    // the same rule.
    if (buttonsShown_) viewDelegate_->OnRetryButtonClicked();
}

void PlayResultViewController::HomeButtonClicked() {
    if (buttonsShown_) viewDelegate_->OnResultOKButtonClicked();
}

void PlayResultViewController::PlaySound(const char* name) const {
    if (auto* sound = UIKit::UIContext::Main().SoundPlayable()) sound->UISoundPlay(name);
}

}  // namespace Velmora::Presentation
