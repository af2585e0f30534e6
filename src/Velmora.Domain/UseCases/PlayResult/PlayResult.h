/*
 * Holds the result screen's values as one block and serves them through the IPlayResult accessors.
 * PlayResultUseCase::GetPlayResult fills a Values field by field, then moves it into the
 * constructor; from then on the accessors just read that block, so it has to be complete before
 * the object is made.
 */
#pragma once

#include <utility>

#include "Velmora.Domain/UseCases/PlayResult/IPlayResult.h"

namespace Velmora {

class PlayResult final : public IPlayResult {
public:
    // Named fields avoid a long constructor list in which neighbouring integers could be swapped
    // unnoticed. The scalar defaults mean that a field left unset reads as 0, false, Normal or F
    // rather than an indeterminate value.
    struct Values {
        std::string MusicTitle;
        std::string MusicArtPath;
        GameDifficulty Difficulty = GameDifficulty::Normal;
        std::int32_t Score = 0;
        std::int32_t PerfectCount = 0;
        std::int32_t GreatCount = 0;
        std::int32_t GoodCount = 0;
        std::int32_t BadCount = 0;
        std::int32_t MissCount = 0;
        std::int32_t MaxComboCount = 0;
        Velmora::ScoreRank ScoreRank = Velmora::ScoreRank::F;
        std::string CharacterImagePath;
        std::string CharacterMessage;
        Velmora::RatingBaseScore RatingBaseScore;
        std::int32_t PreviousRank = 0;
        bool UpdateComboCount = false;
        bool UpdateScoreCount = false;
        std::int32_t CharacterPreviousExp = 0;
        bool IsFullCombo = false;
        bool AllFantastic = false;
        std::int32_t UserPreviousExp = 0;
    };

    // Taken by value and moved, so a caller that passes an rvalue hands over the strings without
    // copying them.
    explicit PlayResult(Values values) : v(std::move(values)) {}

    // The reference points into v, so it must not outlive this object; the same goes for the other
    // accessors that return a reference.
    const std::string& MusicTitle() const override { return v.MusicTitle; }
    const std::string& MusicArtPath() const override { return v.MusicArtPath; }
    GameDifficulty Difficulty() const override { return v.Difficulty; }
    std::int32_t Score() const override { return v.Score; }
    std::int32_t PerfectCount() const override { return v.PerfectCount; }
    std::int32_t GreatCount() const override { return v.GreatCount; }
    std::int32_t GoodCount() const override { return v.GoodCount; }
    std::int32_t BadCount() const override { return v.BadCount; }
    std::int32_t MissCount() const override { return v.MissCount; }
    std::int32_t MaxComboCount() const override { return v.MaxComboCount; }
    Velmora::ScoreRank ScoreRank() const override { return v.ScoreRank; }
    const std::string& CharacterImagePath() const override { return v.CharacterImagePath; }
    const std::string& CharacterMessage() const override { return v.CharacterMessage; }
    const Velmora::RatingBaseScore& RatingBaseScore() const override { return v.RatingBaseScore; }
    std::int32_t PreviousRank() const override { return v.PreviousRank; }
    bool UpdateComboCount() const override { return v.UpdateComboCount; }
    bool UpdateScoreCount() const override { return v.UpdateScoreCount; }
    std::int32_t CharacterPreviousExp() const override { return v.CharacterPreviousExp; }
    bool IsFullCombo() const override { return v.IsFullCombo; }
    bool AllFantastic() const override { return v.AllFantastic; }
    std::int32_t UserPreviousExp() const override { return v.UserPreviousExp; }

private:
    Values v;
};

}  // namespace Velmora
