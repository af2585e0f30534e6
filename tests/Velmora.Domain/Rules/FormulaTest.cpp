/*
 * Checks the three scoring formulas with tables of inputs and expected values: points per
 * judgement, the combo bonus on those points, and the rank a total score reaches.
 */
#include <tuple>

#include <gtest/gtest.h>

#include "Velmora.Domain/Rules/ComboFormula.h"
#include "Velmora.Domain/Rules/ScoreFormula.h"
#include "Velmora.Domain/Rules/StarFomula.h"

namespace Velmora {
namespace {

// None and Miss both give 0, so an unjudged note adds nothing to the score.
TEST(ScoreFormula, PointsOfEachJudgement) {
    const std::tuple<NoteResult, int> rows[] = {
        {NoteResult::None, 0},   {NoteResult::Miss, 0},    {NoteResult::Bad, 50},
        {NoteResult::Good, 100}, {NoteResult::Great, 150}, {NoteResult::Perfect, 200},
    };
    for (const auto& [result, points] : rows) {
        EXPECT_EQ(ScoreFormula::ResultToScore(result), points) << static_cast<int>(result);
    }
}

// Each step is tested on both sides, as 29 and 30, because the bonus starts at the bound itself.
TEST(ComboFormula, BonusStepsAtTheTableBoundaries) {
    // combo, points before, points after, rate
    const std::tuple<int, int, int, float> rows[] = {
        {0, 100, 100, 1.0f},
        {29, 200, 200, 1.0f},
        {30, 200, 220, 1.1f},
        {69, 200, 220, 1.1f},
        {70, 200, 240, 1.2f},
        {129, 200, 240, 1.2f},
        {130, 200, 260, 1.3f},
        {249, 200, 260, 1.3f},
        {250, 200, 300, 1.5f},
        {100000, 200, 300, 1.5f},
        // Multiply first, then truncate.
        {30, 55, 60, 1.1f},
        {250, 333, 499, 1.5f},
        {130, 50, 65, 1.3f},
    };
    // Truncation drops the fraction: 55 x 1.1 = 60.5 gives 60, and 333 x 1.5 = 499.5 gives 499.
    // The row with 50 is sensitive to precision: 50 x 1.3f rounds to 65 in float, but stays just
    // below it in double and would truncate to 64.
    for (const auto& [combo, points, expected, rate] : rows) {
        EXPECT_EQ(ComboFormula::ComboScore(combo, points), expected) << "combo " << combo << ", " << points;
        EXPECT_EQ(ComboFormula::ComboScoreRate(combo), rate) << "combo " << combo;
    }
}

// A score of -1 misses even the lowest bound and gives F. The sixth value, 6000, has no rank above
// SS, so 9000 is still SS.
TEST(StarFomula, RankIsTheHighestThresholdReached) {
    const RatingBaseScore base{0, 800, 1200, 2000, 4000, 6000};
    const std::tuple<int, ScoreRank> rows[] = {
        {-1, ScoreRank::F},   {0, ScoreRank::C},     {799, ScoreRank::C},   {800, ScoreRank::B},
        {1199, ScoreRank::B}, {1200, ScoreRank::A},  {1999, ScoreRank::A},  {2000, ScoreRank::S},
        {3999, ScoreRank::S}, {4000, ScoreRank::SS}, {9000, ScoreRank::SS},
    };
    for (const auto& [score, rank] : rows) {
        EXPECT_EQ(StarFomula::StarCount(score, base), rank) << score;
    }
}

}  // namespace
}  // namespace Velmora
