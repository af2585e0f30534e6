/*
 * Feeds the result screen and walks the player through the unlock notices. Building the view model
 * also fills the two notice queues, so it must be requested before the first dispatch. Each
 * dispatch then shows one notice through the wireframe, and the answer to that notice causes the
 * next dispatch, until the finished event fires.
 */
#include "Velmora.Presentation/PlayResult/PlayResultPresenter.h"

#include <algorithm>
#include <utility>

namespace Velmora::Presentation {

PlayResultPresenter::PlayResultPresenter(std::shared_ptr<IPlayResultSceneWireFrame> wireFrame,
                                         std::shared_ptr<IPlaySessionUseCase> playSessionUseCase,
                                         std::shared_ptr<IPlayResultUseCase> playResultUseCase,
                                         std::shared_ptr<const IMasterRepository> masterRepository)
    : wireFrame_(std::move(wireFrame)),
      playSessionUseCase_(std::move(playSessionUseCase)),
      playResultUseCase_(std::move(playResultUseCase)),
      masterRepository_(std::move(masterRepository)) {}

std::shared_ptr<const IPlayResultViewModel> PlayResultPresenter::GetPlayResultViewModel() {
    // Besides keeping the model the same, this stops BuildQueues from running again and queueing
    // every notice twice.
    if (viewModel_) return viewModel_;
    BuildQueues();
    const auto result = playResultUseCase_->GetPlayResult();
    auto model = std::make_shared<PlayResultViewModel>();
    // Read after BuildQueues, since empty queues would make it depend on the unit completion
    // alone.
    model->unlockNeeded =
        !characterUnlocks_.empty() || !stageUnlocks_.empty() || playResultUseCase_->IsCharacterCompleted();
    model->musicTitle = result->MusicTitle();
    model->musicArtPath = result->MusicArtPath();
    model->difficulty = result->Difficulty();
    model->score = result->Score();
    model->perfectCount = result->PerfectCount();
    model->greatCount = result->GreatCount();
    model->goodCount = result->GoodCount();
    model->badCount = result->BadCount();
    model->missCount = result->MissCount();
    model->maxComboCount = result->MaxComboCount();
    model->scoreRank = result->ScoreRank();
    model->characterImagePath = result->CharacterImagePath();
    model->characterMessage = result->CharacterMessage();
    model->ratingBaseScore = result->RatingBaseScore();
    model->previousRank = result->PreviousRank();
    model->updateComboCount = result->UpdateComboCount();
    model->updateScoreCount = result->UpdateScoreCount();
    model->characterPreviousExp = result->CharacterPreviousExp();
    model->userPreviousExp = result->UserPreviousExp();
    model->isFullCombo = result->IsFullCombo();
    model->allFantastic = result->AllFantastic();
    viewModel_ = std::move(model);
    return viewModel_;
}

void PlayResultPresenter::BuildQueues() {
    for (const auto& info : playResultUseCase_->GetCharacterVariantUnlockInfo()) {
        if (const auto variant = info->UnlockedCharacterVariant())
            characterUnlocks_.push_back(CharacterUnlock(*variant));
    }
    // An unlock that master data no longer knows has nothing to show.
    for (const auto& info : playResultUseCase_->GetStageUnlockInfos()) {
        if (const auto stage = info->UnlockedStage()) {
            // Filled by position, so the order must follow the members of
            // PlayResultUnlockStageViewModel. The last value is the stage's required user rank.
            stageUnlocks_.push_back(
                {stage->Name(), stage->Id(), stage->ArtworkThumbnailPath(), stage->RequiredUserRank()});
        }
    }
}

PlayResultUnlockCharacterViewModel PlayResultPresenter::CharacterUnlock(const IMstCharacterVariant& variant) const {
    PlayResultUnlockCharacterViewModel unlock;
    unlock.MstCharacterVariantId = variant.Id();
    unlock.CharacterName = variant.Name();
    unlock.CharacterAssetPath = variant.ImagePath();
    unlock.RequiredExp = variant.ActivationRequiredExp();
    const auto& presets = masterRepository_->PlayingPresets();
    const auto preset = std::find_if(presets.begin(), presets.end(),
                                     [&](const auto& p) { return p->Id() == variant.PlayingPresetId(); });
    // A variant whose preset is not in master data still gets its notice, with the rank and
    // recovery left at the model's defaults.
    if (preset != presets.end()) {
        unlock.AssumedScoreRank = static_cast<int>((*preset)->AssumedScoreRank());
        unlock.HpRecovery = (*preset)->HpRecovery();
    }
    return unlock;
}

// Shows one notice per call. With two characters, one stage and a completed unit, calls one and
// two show the characters, the third the stage, the fourth the completion, and the fifth fires the
// event.
void PlayResultPresenter::ExecuteDispatchUnlockPresentation() {
    if (!characterUnlocks_.empty()) {
        // Kept after leaving the queue, because the tap handler needs to know which character to
        // offer.
        currentCharacterUnlock_ = characterUnlocks_.front();
        characterUnlocks_.pop_front();
        wireFrame_->ShowCharacterUnlock(*currentCharacterUnlock_);
    } else if (!stageUnlocks_.empty()) {
        const auto unlock = stageUnlocks_.front();
        stageUnlocks_.pop_front();
        wireFrame_->ShowStageUnlock(unlock);
    } else if (!showUnitComplete_ && playResultUseCase_->IsCharacterCompleted()) {
        // This flag ends the sequence, not the use case: the completion screen asks for the next
        // notice before it updates the user info, so IsCharacterCompleted may still be true then.
        showUnitComplete_ = true;
        wireFrame_->ShowCharacterComplete();
    } else {
        onAllUnlockDispatched_.OnNext();
    }
}

void PlayResultPresenter::OnCharacterUnlockViewClicked() {
    // Nothing is current once the last character notice has been answered, so a late tap opens no
    // change offer.
    if (!currentCharacterUnlock_) return;
    const auto id = currentCharacterUnlock_->MstCharacterVariantId;
    // Both callbacks hold a plain pointer to this presenter, so it must outlive the change view.
    // The id is copied, which ties the change to the character that was tapped.
    wireFrame_->ShowCharacterChangeView(
        [this, id] {
            // A refusal of the use case ends in the error alert with the notice still up.
            playResultUseCase_->ChangeToUnlockedCharacter(id);
            // The order matters: the dispatch may set a new current unlock and show a new notice,
            // which a later reset would clear and a later hide would close.
            currentCharacterUnlock_.reset();
            wireFrame_->HideCharacterUnlock();
            ExecuteDispatchUnlockPresentation();
        },
        [this] {
            // Declining leaves the character as it was but moves the queue on in the same order as
            // accepting.
            currentCharacterUnlock_.reset();
            wireFrame_->HideCharacterUnlock();
            ExecuteDispatchUnlockPresentation();
        });
}

// Shares its flag with retry, so whichever button comes first wins and the other then does
// nothing.
void PlayResultPresenter::OnResultOKButtonClicked() {
    if (std::exchange(leaving_, true)) return;
    wireFrame_->TransiteToHome();
}

void PlayResultPresenter::OnRetryButtonClicked() {
    if (std::exchange(leaving_, true)) return;
    // The session is told to retry before the play scene is requested.
    playSessionUseCase_->Retry();
    wireFrame_->TransiteToPlay();
}

}  // namespace Velmora::Presentation
