/*
 * Holds one row of the save's musicStageVariants table as plain values. The setters store what
 * they are given without comparing or limiting it, so keeping a result the best one is up to the
 * caller, and a change reaches the file only when the store next writes.
 */
#pragma once

#include <cstdint>

#include "Velmora.Data/DataStore/IMutableIdentifiable.h"

namespace Velmora::Data {

// A playable difficulty of an unlocked stage with the best results on it. BestRank is a
// ScoreRank value (0 F … 5 SS); all results are 0 until the variant is played.
class MusicStageVariantData final : public IMutableIdentifiable {
public:
    std::int32_t Id() const override { return id; }
    void SetId(std::int32_t value) override { id = value; }
    std::int32_t MstMusicStageId() const { return mstMusicStageId; }
    void SetMstMusicStageId(std::int32_t value) { mstMusicStageId = value; }
    std::int32_t MstMusicStageVariantId() const { return mstMusicStageVariantId; }
    void SetMstMusicStageVariantId(std::int32_t value) { mstMusicStageVariantId = value; }
    std::int32_t BestRank() const { return bestRank; }
    void SetBestRank(std::int32_t value) { bestRank = value; }
    std::int32_t BestScore() const { return bestScore; }
    void SetBestScore(std::int32_t value) { bestScore = value; }
    std::int32_t MaxCombo() const { return maxCombo; }
    void SetMaxCombo(std::int32_t value) { maxCombo = value; }
    bool FullComboAchieved() const { return fullComboAchieved; }
    void SetFullComboAchieved(bool value) { fullComboAchieved = value; }
    bool AllFantasticAchieved() const { return allFantasticAchieved; }
    void SetAllFantasticAchieved(bool value) { allFantasticAchieved = value; }

private:
    std::int32_t id = 0;
    // Must equal the mstMusicStageId of a row in musicStages, and the stage that master data gives
    // for mstMusicStageVariantId when it knows that variant; otherwise FindIncoherence reports the
    // save.
    std::int32_t mstMusicStageId = 0;
    std::int32_t mstMusicStageVariantId = 0;
    std::int32_t bestRank = 0;
    std::int32_t bestScore = 0;
    std::int32_t maxCombo = 0;
    bool fullComboAchieved = false;
    bool allFantasticAchieved = false;
};

}  // namespace Velmora::Data
