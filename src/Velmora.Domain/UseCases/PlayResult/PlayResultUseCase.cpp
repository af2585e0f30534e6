/*
 * Gathers what the result screen shows and carries out the choices made there. The outcome, the
 * unlock lists and the completion flag come from the play session repository, where rewarding the
 * play has put them; master data adds names, pictures and messages by id. Scores and progress are
 * not recomputed here. Changes go through the user repository, in ChangeToUnlockedCharacter and
 * UpdateUserInfo.
 */
#include "Velmora.Domain/UseCases/PlayResult/PlayResultUseCase.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "Velmora.Domain/Entities/CharacterVariantUnlockInfo.h"
#include "Velmora.Domain/Entities/StageUnlockInfo.h"
#include "Velmora.Domain/UseCases/PlayResult/PlayResult.h"

namespace Velmora {

PlayResultUseCase::PlayResultUseCase(std::shared_ptr<const IMasterRepository> masterRepository,
                                     std::shared_ptr<const IPlaySessionRepository> playSessionRepository,
                                     std::shared_ptr<ICharacterRepository> characterRepository,
                                     std::shared_ptr<IUserRepository> userRepository)
    : masterRepository(std::move(masterRepository)),
      playSessionRepository(std::move(playSessionRepository)),
      characterRepository(std::move(characterRepository)),
      userRepository(std::move(userRepository)) {}

std::shared_ptr<const IPlayResult> PlayResultUseCase::GetPlayResult() const {
    // Both are needed: the result holds the scores and the stage variant id, but the character
    // variant id is kept on the play. Starting a new play drops the result, so the screen's data
    // must be built before a retry.
    const auto result = playSessionRepository->CurrentResult();
    const auto play = playSessionRepository->Current();
    if (!result || !play) {
        throw std::logic_error("no result of a play");
    }
    const auto stageVariant = FirstWithId(masterRepository->MusicStageVariants(), result->MstMusicStageVariantId());
    if (!stageVariant) {
        throw std::runtime_error("music stage variant not found : " + std::to_string(result->MstMusicStageVariantId()));
    }
    const auto stage = FirstWithId(masterRepository->MusicStages(), stageVariant->MstMusicStageId());
    if (!stage) {
        throw std::runtime_error("music stage not found : " + std::to_string(stageVariant->MstMusicStageId()));
    }
    const auto character = FirstWithId(masterRepository->CharacterVariants(), play->MstCharacterVariantId());
    if (!character) {
        throw std::runtime_error("character variant not found : " + std::to_string(play->MstCharacterVariantId()));
    }

    // The character's comment for this rank, or any of its comments when none fits.
    const std::shared_ptr<const IMstCharacterMessage>* comment = nullptr;
    // Remembers the character's first message while the search for the exact rank goes on. If the
    // messages have ranks 1, 2 and 2 and the play's rank value is 2, the second is taken; with a
    // rank value of 4 none matches and the first is used.
    const std::shared_ptr<const IMstCharacterMessage>* anyComment = nullptr;
    for (const auto& message : masterRepository->CharacterMessages()) {
        if (message->MstCharacterId() != character->MstCharacterId()) {
            continue;
        }
        if (!anyComment) {
            anyComment = &message;
        }
        if (message->Rank() == static_cast<std::int32_t>(result->ScoreRank())) {
            comment = &message;
            break;
        }
    }
    if (!comment) {
        comment = anyComment;
    }
    // Still null here when the character has no messages at all; a missing rank alone is covered
    // by the fallback.
    if (!comment) {
        throw std::runtime_error("no character message for character : " + std::to_string(character->MstCharacterId()));
    }

    PlayResult::Values v;
    v.MusicTitle = stage->Name();
    v.MusicArtPath = stage->ArtworkThumbnailPath();
    v.Difficulty = stageVariant->Difficulty();
    v.Score = result->Score();
    v.PerfectCount = result->PerfectCount();
    v.GreatCount = result->GreatCount();
    v.GoodCount = result->GoodCount();
    v.BadCount = result->BadCount();
    v.MissCount = result->MissCount();
    v.MaxComboCount = result->MaxComboCount();
    v.ScoreRank = result->ScoreRank();
    v.CharacterImagePath = character->ImagePath();
    v.CharacterMessage = (*comment)->Message();
    v.RatingBaseScore = result->RatingBaseScore();
    v.PreviousRank = result->PreviousRank();
    v.UpdateComboCount = result->UpdateComboCount();
    v.UpdateScoreCount = result->UpdateScoreCount();
    v.CharacterPreviousExp = result->CharacterPreviousExp();
    v.IsFullCombo = result->IsFullCombo();
    v.AllFantastic = result->IsAllFantastic();
    v.UserPreviousExp = result->UserPreviousExp();
    return std::make_shared<PlayResult>(std::move(v));
}

// Unlike GetPlayResult, this does not check the lookup: its result goes straight into the info, so
// the list keeps one entry per unlock.
std::vector<std::shared_ptr<const IStageUnlockInfo>> PlayResultUseCase::GetStageUnlockInfos() const {
    std::vector<std::shared_ptr<const IStageUnlockInfo>> infos;
    for (const auto& unlocked : playSessionRepository->UnlockedMusicStages()) {
        infos.push_back(std::make_shared<StageUnlockInfo>(
            FirstWithId(masterRepository->MusicStages(), unlocked.MstMusicStageId())));
    }
    return infos;
}

std::vector<std::shared_ptr<const ICharacterVariantUnlockInfo>> PlayResultUseCase::GetCharacterVariantUnlockInfo()
    const {
    std::vector<std::shared_ptr<const ICharacterVariantUnlockInfo>> infos;
    for (const auto& unlocked : playSessionRepository->UnlockedCharacterVariants()) {
        infos.push_back(std::make_shared<CharacterVariantUnlockInfo>(
            FirstWithId(masterRepository->CharacterVariants(), unlocked.MstCharacterVariantId())));
    }
    return infos;
}

// Tells whether this play completed the unit. A user who had completed it before gets false,
// because FinishAndReward sets the flag at the first completion.
bool PlayResultUseCase::IsCharacterCompleted() const {
    return playSessionRepository->UnitComplete();
}

// Throws instead of returning an empty pointer, so callers can dereference the result directly.
std::shared_ptr<User> PlayResultUseCase::CurrentUser() const {
    auto user = userRepository->GetCurrentUser();
    if (!user) {
        throw std::logic_error("no current user");
    }
    return user;
}

// The id has to pass two tests: it must be among this play's unlocks and among the owned variants.
// Both come before ChangeCharacter, so a refused id leaves the user unchanged and nothing is
// written.
void PlayResultUseCase::ChangeToUnlockedCharacter(std::int32_t mstCharacterVariantId) {
    const auto& unlocked = playSessionRepository->UnlockedCharacterVariants();
    if (std::none_of(unlocked.begin(), unlocked.end(),
                     [&](const auto& u) { return u.MstCharacterVariantId() == mstCharacterVariantId; })) {
        throw std::runtime_error("invalid unlocked character");
    }
    const auto owned = characterRepository->GetCharacterVariants();
    if (std::none_of(owned.begin(), owned.end(),
                     [&](const auto& v) { return v->MstCharacterVariantId() == mstCharacterVariantId; })) {
        throw std::runtime_error("invalid character variant id");
    }
    const auto user = CurrentUser();
    user->ChangeCharacter(mstCharacterVariantId);
    userRepository->UpdateUser(*user);
}

// Changes nothing itself: it writes the current user as held in memory, which is how a completion
// set by FinishAndReward gets stored.
void PlayResultUseCase::UpdateUserInfo() {
    userRepository->UpdateUser(*CurrentUser());
}

}  // namespace Velmora
