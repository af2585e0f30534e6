/*
 * Gives the result screen a read-only view of one cleared play: the song, the judgement counts,
 * the character's picture and comment, and the values from before the play that progress is shown
 * against. The accessors are const and have no setters beside them, so a screen can hold the
 * object without changing the outcome.
 */
#pragma once

#include <cstdint>
#include <string>

#include "Velmora.Domain/Entities/GameDifficulty.h"
#include "Velmora.Domain/Entities/ScoreRank.h"
#include "Velmora.Domain/Rules/RatingBaseScore.h"

namespace Velmora {

// What the result screen shows of a cleared play. The experience and stars after the play are
// the previous values plus the rank's value.
class IPlayResult {
public:
    virtual ~IPlayResult() = default;
    virtual const std::string& MusicTitle() const = 0;
    virtual const std::string& MusicArtPath() const = 0;
    virtual GameDifficulty Difficulty() const = 0;
    virtual std::int32_t Score() const = 0;
    virtual std::int32_t PerfectCount() const = 0;
    virtual std::int32_t GreatCount() const = 0;
    virtual std::int32_t GoodCount() const = 0;
    virtual std::int32_t BadCount() const = 0;
    virtual std::int32_t MissCount() const = 0;
    virtual std::int32_t MaxComboCount() const = 0;
    virtual Velmora::ScoreRank ScoreRank() const = 0;
    virtual const std::string& CharacterImagePath() const = 0;
    virtual const std::string& CharacterMessage() const = 0;
    virtual const Velmora::RatingBaseScore& RatingBaseScore() const = 0;
    // The ScoreRank value, as an integer, of the best rank held before this play.
    virtual std::int32_t PreviousRank() const = 0;
    virtual bool UpdateComboCount() const = 0;
    virtual bool UpdateScoreCount() const = 0;
    virtual std::int32_t CharacterPreviousExp() const = 0;
    virtual bool IsFullCombo() const = 0;
    virtual bool AllFantastic() const = 0;
    virtual std::int32_t UserPreviousExp() const = 0;
};

}  // namespace Velmora
