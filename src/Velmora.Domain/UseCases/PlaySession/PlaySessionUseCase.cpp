/*
 * Starts plays and turns a cleared one into lasting progress. Create and Retry both go through
 * CreateSession, which loads the chart and puts a new play into the play session repository.
 * FinishAndReward later takes that play back, finds the owned character and stage variant,
 * computes the result and then, inside one transaction, updates both, works out the unlocks and
 * stores the outcome. The chart loaded at the start must still be the score repository's current
 * one at the finish, because the judgements are counted from its notes.
 */
#include "Velmora.Domain/UseCases/PlaySession/PlaySessionUseCase.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "Velmora.Domain/Rules/FeverTimeInfoTranslator.h"
#include "Velmora.Domain/Rules/ScoreCalculator.h"
#include "Velmora.Domain/Rules/StarFomula.h"
#include "Velmora.Domain/UseCases/PlaySession/PlaySessionResult.h"

namespace Velmora {

namespace {

std::runtime_error NotFound(const char* what, std::int32_t id) {
    return std::runtime_error(std::string(what) + " not found : " + std::to_string(id));
}

}  // namespace

PlaySessionUseCase::PlaySessionUseCase(Collaborators collaborators) : c(std::move(collaborators)) {}

// Shared by Create and Retry, which differ in where the variant id comes from and in the analytics
// flag. The character is the one the user has selected now, so a retry after a change of character
// uses the new one.
std::shared_ptr<IPlaySession> PlaySessionUseCase::CreateSession(std::int32_t mstMusicStageVariantId) {
    const auto variant = FirstWithId(c.masterRepository->MusicStageVariants(), mstMusicStageVariantId);
    if (!variant) {
        throw NotFound("music stage variant", mstMusicStageVariantId);
    }
    const auto score = c.scoreRepository->Create(variant->ScoreAssetPath());
    const auto feverTime = FeverTimeInfoTranslator::Translate(*variant, *score);
    const auto user = c.userRepository->GetCurrentUser();
    if (!user) {
        throw std::logic_error("no current user");
    }
    const auto baseScore = ScoreCalculator::GetRatingBaseScore(*score, variant->FeverBeginBeatNumber());
    return c.playSessionRepository->Create(mstMusicStageVariantId, user->SelectedCharacterVariantId(), feverTime,
                                           baseScore);
}

std::shared_ptr<IPlaySession> PlaySessionUseCase::Create(std::int32_t mstMusicStageVariantId) {
    auto session = CreateSession(mstMusicStageVariantId);
    c.analytics->LogPlayStage(session->MstMusicStageVariantId(), session->MstCharacterVariantId(), false);
    return session;
}

std::shared_ptr<IPlaySession> PlaySessionUseCase::Retry() {
    const auto previous = c.playSessionRepository->Current();
    if (!previous) {
        throw std::logic_error("no current play session");
    }
    auto session = CreateSession(previous->MstMusicStageVariantId());
    c.analytics->LogPlayStage(session->MstMusicStageVariantId(), session->MstCharacterVariantId(), true);
    return session;
}

std::shared_ptr<const IPlaySessionResult> PlaySessionUseCase::FinishAndReward() {
    const auto session = c.playSessionRepository->Current();
    if (!session) {
        throw std::logic_error("no current play session");
    }
    // The play scene only finishes a cleared play; a game over has no result and no reward.
    if (session->IsGameOver()) {
        throw std::logic_error("the play ended in a game over: it is not rewarded (retry or leave it)");
    }
    // Everything the reward needs is looked up before anything changes, so a save that does
    // not own what was played fails cleanly instead of rewarding half of it.
    const auto mstVariant = FirstWithId(c.masterRepository->CharacterVariants(), session->MstCharacterVariantId());
    if (!mstVariant) {
        throw NotFound("character variant", session->MstCharacterVariantId());
    }
    std::shared_ptr<ICharacter> character;
    // Experience is kept on the character, not on its variants, so the owned entry is matched by
    // the character id the master variant points to.
    for (auto& owned : c.characterRepository->GetCharacters()) {
        if (owned->MstCharacterId() == mstVariant->MstCharacterId()) {
            character = owned;
            break;
        }
    }
    if (!character) {
        throw NotFound("owned character", mstVariant->MstCharacterId());
    }
    std::shared_ptr<IMusicStageVariant> variant;
    for (auto& owned : c.musicStageRepository->GetStageVariants()) {
        if (owned->MstMusicStageVariantId() == session->MstMusicStageVariantId()) {
            variant = owned;
            break;
        }
    }
    if (!variant) {
        throw NotFound("owned music stage variant", session->MstMusicStageVariantId());
    }
    const auto user = c.userRepository->GetCurrentUser();
    if (!user) {
        throw std::logic_error("no current user");
    }

    std::shared_ptr<const IPlaySessionResult> result;
    std::vector<PlaySessionResultUnlockedCharacterVariant> unlockedCharacterVariants;
    std::vector<PlaySessionResultUnlockedMusicStage> unlockedMusicStages;
    // The changes to characters and stages and the stored outcome share one transaction. The
    // result and unlock lists are declared outside it because the analytics calls below need them.
    c.characterRepository->GetTransaction().Do([&] {
        // Must come first: it reads the experience, best rank, best score and longest combo as
        // they were before the play. With a best score of 900 and a new score of 1000 it reports a
        // record; after UpdateBestScore it would compare 1000 with 1000 and report none.
        result = CalculateResult(*session, *character, *variant);

        character->AddExp(static_cast<std::int32_t>(result->ScoreRank()));
        variant->UpdateBestRank(result->ScoreRank());
        variant->UpdateBestScore(result->Score());
        variant->UpdateMaxCombo(result->MaxComboCount());
        if (result->IsFullCombo()) {
            variant->FullComboAchieved(result->IsAllFantastic());
        }
        c.characterRepository->Update(*character);
        c.musicStageRepository->UpdateStageVariant(*variant);

        // Both lists depend on what was just updated: the character's new experience decides the
        // variants, and the stars, which sum the best ranks, decide the stages. Computed earlier,
        // an unlock earned by this very play would be missed.
        unlockedCharacterVariants = CharacterVariantUnlocks(*character);
        unlockedMusicStages = StageUnlocks();
        for (const auto& unlocked : unlockedCharacterVariants) {
            c.characterRepository->CreateCharacterVariant(unlocked.MstCharacterVariantId());
        }
        for (const auto& unlocked : unlockedMusicStages) {
            c.musicStageRepository->CreateStageAndVariants(unlocked.MstMusicStageId());
        }

        // Set in memory only; the result screen writes the user once it has shown the unit
        // presentation, so an interrupted run reports the completion again.
        bool unitComplete = false;
        // Checked after the new variants are created, since IsUnitComplete compares the owned
        // variants with master data. The UnitCompleted test keeps the flag false for a user who
        // already has the completion.
        if (!user->UnitCompleted() && IsUnitComplete()) {
            user->UnitComplete();
            unitComplete = true;
        }
        c.playSessionRepository->PutResult(result, unlockedMusicStages, unlockedCharacterVariants, unitComplete);
    });

    // Logged after the transaction, so an exception that leaves it sends no analytics for a reward
    // that was not finished.
    for (const auto& unlocked : unlockedCharacterVariants) {
        c.analytics->LogUnlockCharacterVariant(unlocked.MstCharacterVariantId());
    }
    for (const auto& unlocked : unlockedMusicStages) {
        c.analytics->LogUnlockMusicStage(unlocked.MstMusicStageId());
    }
    c.analytics->LogClearStage(result->MstMusicStageVariantId(), result->Score(),
                               static_cast<std::int32_t>(result->ScoreRank()), result->MaxComboCount());
    return c.playSessionRepository->CurrentResult();
}

// Counts the judgements from the chart's notes, takes score and combos from the session, and
// compares them with the stored bests without changing the character or the variant.
std::shared_ptr<const IPlaySessionResult> PlaySessionUseCase::CalculateResult(const IPlaySession& session,
                                                                              const ICharacter& character,
                                                                              const IMusicStageVariant& variant) const {
    const auto score = c.scoreRepository->GetCurrentScore();
    if (!score) {
        throw std::logic_error("no chart is loaded for the play");
    }
    PlaySessionResult::Values v;
    v.MstMusicStageVariantId = session.MstMusicStageVariantId();
    v.Score = session.Score();
    v.MaxComboCount = session.MaxComboCount();

    std::int32_t notesCount = 0;
    for (const ILane* lane : score->Lanes()) {
        for (const INote* note : lane->TapKeyTriggers()) {
            ++notesCount;
            switch (note->Result()) {
                case NoteResult::Perfect:
                    ++v.PerfectCount;
                    break;
                case NoteResult::Great:
                    ++v.GreatCount;
                    break;
                case NoteResult::Good:
                    ++v.GoodCount;
                    break;
                case NoteResult::Bad:
                    ++v.BadCount;
                    break;
                case NoteResult::Miss:
                    ++v.MissCount;
                    break;
                // A note without a judgement still counts towards notesCount, so it rules out
                // IsAllFantastic. The warning callback may be empty and is tested first.
                case NoteResult::None:
                    if (c.warningLog) {
                        c.warningLog("Note Result is None!!");
                    }
                    break;
            }
        }
    }
    // The combo running at the end is compared, not the longest. If it rises by one per note, 100
    // notes without a reset end at 100, while a reset after note 40 leaves at most 60.
    v.IsFullCombo = notesCount == session.ComboCount();
    v.IsAllFantastic = notesCount == v.PerfectCount;
    v.RatingBaseScore = session.RatingBaseScore();
    v.ScoreRank = StarFomula::StarCount(v.Score, v.RatingBaseScore);
    v.CharacterPreviousExp = character.Exp();
    v.PreviousRank = static_cast<std::int32_t>(variant.BestRank());
    v.UpdateComboCount = session.MaxComboCount() > variant.MaxCombo();
    v.UpdateScoreCount = session.Score() > variant.BestScore();
    v.UserPreviousExp = c.userExpHelper->CurrentUserExp();
    return std::make_shared<PlaySessionResult>(v);
}

// Lists the variants of this character that are not owned and whose required experience is
// reached. With experience raised from 8 to 12, unowned variants requiring 10 and 12 qualify and
// one requiring 15 does not. The test looks at the total and not at the gain, so an unowned
// variant requiring 5 is found too.
std::vector<PlaySessionResultUnlockedCharacterVariant> PlaySessionUseCase::CharacterVariantUnlocks(
    const ICharacter& character) const {
    const auto owned = c.characterRepository->GetCharacterVariants();
    std::vector<PlaySessionResultUnlockedCharacterVariant> unlocks;
    for (const auto& mst : c.masterRepository->CharacterVariants()) {
        const bool isOwned = std::any_of(owned.begin(), owned.end(), [&](const auto& variant) {
            return variant->MstCharacterVariantId() == mst->Id();
        });
        if (mst->MstCharacterId() == character.MstCharacterId() && !isOwned &&
            mst->ActivationRequiredExp() <= character.Exp()) {
            unlocks.emplace_back(mst->Id());
        }
    }
    return unlocks;
}

// Applies the same total-based test to stages, with the player's stars in place of character
// experience; having exactly the required number is enough.
std::vector<PlaySessionResultUnlockedMusicStage> PlaySessionUseCase::StageUnlocks() const {
    const auto stars = c.userExpHelper->CurrentUserExp();
    const auto owned = c.musicStageRepository->GetStages();
    std::vector<PlaySessionResultUnlockedMusicStage> unlocks;
    for (const auto& mst : c.masterRepository->MusicStages()) {
        const bool isOwned = std::any_of(owned.begin(), owned.end(),
                                         [&](const auto& stage) { return stage->MstMusicStageId() == mst->Id(); });
        if (!isOwned && mst->RequiredUserRank() <= stars) {
            unlocks.emplace_back(mst->Id());
        }
    }
    return unlocks;
}

// Looks for an owned counterpart of each master variant, across all characters. If master data
// lists no variants, std::all_of gives true.
bool PlaySessionUseCase::IsUnitComplete() const {
    const auto owned = c.characterRepository->GetCharacterVariants();
    const auto& all = c.masterRepository->CharacterVariants();
    return std::all_of(all.begin(), all.end(), [&](const auto& mst) {
        return std::any_of(owned.begin(), owned.end(),
                           [&](const auto& variant) { return variant->MstCharacterVariantId() == mst->Id(); });
    });
}

}  // namespace Velmora
