#pragma once

#include <cstdint>

#include "Velmora.Domain/Entities/ScoreRank.h"
#include "Velmora.Domain/Rules/RatingBaseScore.h"

namespace Velmora {

// The outcome of a cleared play, built once when the play is rewarded.
class IPlaySessionResult {
public:
    virtual ~IPlaySessionResult() = default;
    virtual std::int32_t MstMusicStageVariantId() const = 0;
    virtual std::int32_t Score() const = 0;
    virtual std::int32_t PerfectCount() const = 0;
    virtual std::int32_t GreatCount() const = 0;
    virtual std::int32_t GoodCount() const = 0;
    virtual std::int32_t BadCount() const = 0;
    virtual std::int32_t MissCount() const = 0;
    virtual std::int32_t MaxComboCount() const = 0;
    virtual bool IsFullCombo() const = 0;
    virtual bool IsAllFantastic() const = 0;
    virtual Velmora::ScoreRank ScoreRank() const = 0;
    virtual const Velmora::RatingBaseScore& RatingBaseScore() const = 0;
    // A ScoreRank value: the variant's best rank before this play.
    virtual std::int32_t PreviousRank() const = 0;
    // New longest combo / new best score; a tie is no record.
    virtual bool UpdateComboCount() const = 0;
    virtual bool UpdateScoreCount() const = 0;
    virtual std::int32_t CharacterPreviousExp() const = 0;
    // The player's stars before this play.
    virtual std::int32_t UserPreviousExp() const = 0;
};

}  // namespace Velmora
