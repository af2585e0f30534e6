/*
 * Holds the player's bests for one difficulty of a stage, together with the ids and difficulty
 * that identify it. Loading goes through the setters, which overwrite without comparing, while
 * plays go through the update methods, which only raise a value or set a flag. Callers that see
 * only the interface therefore cannot lower a result.
 */
#pragma once

#include "Velmora.Domain/Entities/IMusicStageVariant.h"

namespace Velmora {

class MusicStageVariant final : public IMusicStageVariant {
public:
    std::int32_t Id() const override { return id; }
    std::int32_t MstMusicStageId() const override { return mstMusicStageId; }
    std::int32_t MstMusicStageVariantId() const override { return mstMusicStageVariantId; }
    ScoreRank BestRank() const override { return bestRank; }
    std::int32_t BestScore() const override { return bestScore; }
    std::int32_t MaxCombo() const override { return maxCombo; }
    bool IsFullComboAchieved() const override { return isFullComboAchieved; }
    GameDifficulty Difficulty() const override { return difficulty; }
    // Derived from the best rank, not stored: S (4) is still incomplete, SS (5) is complete. A
    // full combo has no influence on it.
    bool Completed() const override { return bestRank == ScoreRank::SS; }
    bool AllFantastic() const override { return allFantastic; }

    void UpdateBestRank(ScoreRank rank) override;
    void UpdateBestScore(std::int32_t score) override;
    void UpdateMaxCombo(std::int32_t combo) override;
    // Call only for a play that was a full combo, since it sets that flag whatever the argument
    // is.
    void FullComboAchieved(bool allFantasticPlay) override;

    // For the repository that builds the entity from its record and the master variant.
    void SetId(std::int32_t value) { id = value; }
    void SetMstMusicStageId(std::int32_t value) { mstMusicStageId = value; }
    void SetMstMusicStageVariantId(std::int32_t value) { mstMusicStageVariantId = value; }
    // Unlike UpdateBestRank, this can lower the rank, so use it for loading and not for reporting
    // a play.
    void SetBestRank(ScoreRank value) { bestRank = value; }
    void SetBestScore(std::int32_t value) { bestScore = value; }
    void SetMaxCombo(std::int32_t value) { maxCombo = value; }
    void SetIsFullComboAchieved(bool value) { isFullComboAchieved = value; }
    void SetDifficulty(GameDifficulty value) { difficulty = value; }
    void SetAllFantastic(bool value) { allFantastic = value; }

private:
    std::int32_t id = 0;
    std::int32_t mstMusicStageId = 0;
    std::int32_t mstMusicStageVariantId = 0;
    // F is the lowest rank, so a play ranked F leaves it unchanged and any higher rank replaces
    // it.
    ScoreRank bestRank = ScoreRank::F;
    std::int32_t bestScore = 0;
    std::int32_t maxCombo = 0;
    bool isFullComboAchieved = false;
    GameDifficulty difficulty = GameDifficulty::Normal;
    bool allFantastic = false;
};

}  // namespace Velmora
