/*
 * Stores the outcome of a rewarded play and hands it out through const accessors. CalculateResult
 * in the play session use case fills a Values, and the constructor copies it, so later changes to
 * the caller's block do not reach the result. The object then goes to the play session repository,
 * from which the result screen's data is built.
 */
#pragma once

#include "Velmora.Domain/UseCases/PlaySession/IPlaySessionResult.h"

namespace Velmora {

// Read-only once made: the values are gathered first and handed over whole.
class PlaySessionResult final : public IPlaySessionResult {
public:
    struct Values {
        std::int32_t MstMusicStageVariantId = 0;
        std::int32_t Score = 0;
        // The judgement counts start at 0 because CalculateResult increments them note by note.
        std::int32_t PerfectCount = 0;
        std::int32_t GreatCount = 0;
        std::int32_t GoodCount = 0;
        std::int32_t BadCount = 0;
        std::int32_t MissCount = 0;
        std::int32_t MaxComboCount = 0;
        bool IsFullCombo = false;
        bool IsAllFantastic = false;
        Velmora::ScoreRank ScoreRank = Velmora::ScoreRank::F;
        Velmora::RatingBaseScore RatingBaseScore;
        // This and the two previous-experience fields are snapshots from before the reward; they
        // must be read before the character and the stage variant are updated.
        std::int32_t PreviousRank = 0;
        bool UpdateComboCount = false;
        bool UpdateScoreCount = false;
        std::int32_t CharacterPreviousExp = 0;
        std::int32_t UserPreviousExp = 0;
    };

    explicit PlaySessionResult(const Values& values) : v(values) {}

    std::int32_t MstMusicStageVariantId() const override { return v.MstMusicStageVariantId; }
    std::int32_t Score() const override { return v.Score; }
    std::int32_t PerfectCount() const override { return v.PerfectCount; }
    std::int32_t GreatCount() const override { return v.GreatCount; }
    std::int32_t GoodCount() const override { return v.GoodCount; }
    std::int32_t BadCount() const override { return v.BadCount; }
    std::int32_t MissCount() const override { return v.MissCount; }
    std::int32_t MaxComboCount() const override { return v.MaxComboCount; }
    bool IsFullCombo() const override { return v.IsFullCombo; }
    bool IsAllFantastic() const override { return v.IsAllFantastic; }
    Velmora::ScoreRank ScoreRank() const override { return v.ScoreRank; }
    // Refers to the copy in v, so it is valid as long as this object lives.
    const Velmora::RatingBaseScore& RatingBaseScore() const override { return v.RatingBaseScore; }
    std::int32_t PreviousRank() const override { return v.PreviousRank; }
    bool UpdateComboCount() const override { return v.UpdateComboCount; }
    bool UpdateScoreCount() const override { return v.UpdateScoreCount; }
    std::int32_t CharacterPreviousExp() const override { return v.CharacterPreviousExp; }
    std::int32_t UserPreviousExp() const override { return v.UserPreviousExp; }

private:
    Values v;
};

}  // namespace Velmora
