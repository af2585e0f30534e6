/*
 * Keeps the counters of one running play and answers questions about them. Life, score, the combo
 * and the fever combo are changed through separate methods that do not trigger one another:
 * ResetCombo, for example, leaves the fever combo and the longest combo as they were, so the
 * caller has to make each change it wants. Whether fever is triggered and whether the play is over
 * are worked out from the counters at each call, while the fever chance and fever flags simply
 * hold what the caller last set.
 */
#pragma once

#include "Velmora.Domain/Entities/SaturatingAdd.h"
#include "Velmora.Domain/UseCases/PlaySession/IPlaySession.h"

namespace Velmora {

class PlaySession final : public IPlaySession {
public:
    // startHitPoint is both the life at the start and the most life the play can have.
    PlaySession(std::int32_t mstMusicStageVariantId, std::int32_t mstCharacterVariantId,
                Velmora::RatingBaseScore ratingBaseScore, std::shared_ptr<const IMstPlayingPreset> playingPreset,
                std::int32_t startHitPoint, Velmora::FeverTimeInfo feverTimeInfo);

    std::int32_t MstMusicStageVariantId() const override { return mstMusicStageVariantId; }
    std::int32_t MstCharacterVariantId() const override { return mstCharacterVariantId; }
    std::int32_t MaxHitPoint() const override { return maxHitPoint; }
    std::int32_t FeverRequiredCombo() const override { return feverTimeInfo.FeverRequiredCount; }
    std::int32_t HitPoint() const override { return hitPoint; }
    std::int32_t Score() const override { return score; }
    std::int32_t ComboCount() const override { return comboCount; }
    std::int32_t MaxComboCount() const override { return maxComboCount; }
    std::int32_t FeverCombo() const override { return feverCombo; }
    const Velmora::FeverTimeInfo& FeverTimeInfo() const override { return feverTimeInfo; }
    const std::shared_ptr<const IMstPlayingPreset>& PlayingPreset() const override { return playingPreset; }
    const Velmora::RatingBaseScore& RatingBaseScore() const override { return ratingBaseScore; }
    bool IsFeverChance() const override { return isFeverChance; }
    // With a required count of 30, a fever combo of 29 gives false and 30 gives true, and it stays
    // true as the combo grows until ResetFeverCombo.
    bool IsFeverTriggerd() const override { return feverCombo >= FeverRequiredCombo(); }
    bool IsFever() const override { return isFever; }
    // Comparing with 0 is enough, because DecreaseHitPoint does not let life fall below it.
    bool IsGameOver() const override { return hitPoint == 0; }

    void DecreaseHitPoint(std::int32_t value) override;
    void IncreaseScore(std::int32_t value) override { score = SaturatingAdd(score, value); }
    void IncreaseCombo() override;
    void IncreaseFeverCombo() override { ++feverCombo; }
    void ResetCombo() override { comboCount = 0; }
    void ResetScore() override { score = 0; }
    void ResetFeverCombo() override { feverCombo = 0; }
    void UpdateFeverChance(bool enable) override { isFeverChance = enable; }
    void UpdateFever(bool enable) override { isFever = enable; }

private:
    std::int32_t mstMusicStageVariantId;
    std::int32_t mstCharacterVariantId;
    Velmora::RatingBaseScore ratingBaseScore;
    std::shared_ptr<const IMstPlayingPreset> playingPreset;
    // Upper bound for healing; set in the constructor and not changed afterwards.
    std::int32_t maxHitPoint;
    std::int32_t hitPoint;
    Velmora::FeverTimeInfo feverTimeInfo;
    std::int32_t score = 0;
    std::int32_t comboCount = 0;
    std::int32_t maxComboCount = 0;
    std::int32_t feverCombo = 0;
    bool isFeverChance = false;
    bool isFever = false;
};

}  // namespace Velmora
