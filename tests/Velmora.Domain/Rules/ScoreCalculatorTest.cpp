/*
 * Checks the rank thresholds worked out for a chart, which come from the score of a play where
 * each note is Perfect, with combo bonus and fever doubling included.
 */
#include <vector>

#include <gtest/gtest.h>

#include "Velmora.Domain/Rules/ScoreCalculator.h"
#include "support/FakeCharts.h"

namespace Velmora {
namespace {

using Testing::MakeChart;
using Testing::TapSpec;

// Puts one note on each of count consecutive lines of a lane, starting at firstLine.
std::vector<TapSpec> Lines(int lane, int firstLine, int count) {
    std::vector<TapSpec> planned;
    for (int i = 0; i < count; ++i) {
        planned.push_back({lane, static_cast<float>(firstLine + i) * 0.125f, firstLine + i});
    }
    return planned;
}

// 10 x 200 = 2000 is the S bound; B and A are 0.4 and 0.6 of it, the last two are 2 and 3 times
// it.
TEST(ScoreCalculator, TenNotesBeforeTheFeverLine) {
    const auto chart = MakeChart(Lines(0, 0, 10));
    EXPECT_EQ(ScoreCalculator::GetRatingBaseScore(*chart, 100), (RatingBaseScore{0, 800, 1200, 2000, 4000, 6000}));
}

TEST(ScoreCalculator, FeverAtBeatZeroDoublesEveryNote) {
    const auto chart = MakeChart(Lines(0, 0, 10));
    EXPECT_EQ(ScoreCalculator::GetRatingBaseScore(*chart, 0), (RatingBaseScore{0, 1600, 2400, 4000, 8000, 12000}));
}

// The 30th note is already at combo 30, so it gets the 1.1 rate.
TEST(ScoreCalculator, ComboBonusFromTheThirtiethNote) {
    // 29 x 200 + 6 x 220
    const auto chart = MakeChart(Lines(2, 0, 35));
    const RatingBaseScore base = ScoreCalculator::GetRatingBaseScore(*chart, 1000);
    EXPECT_EQ(base.SRankScore, 7120);
    EXPECT_EQ(base.BRankScore, 2848);
    EXPECT_EQ(base.ARankScore, 4272);
}

// Counting lane by lane would put the bonus on the wrong notes: 29 x 400 + 440 + 5 x 220 = 13140
// instead of 13240.
TEST(ScoreCalculator, CountsNotesInLineOrderAcrossLanes) {
    // Lane 0 holds 30 notes on lines 100..129 (the fever line is 100), lane 1 five notes on
    // lines 0..4. In line order: 5 x 200, then 24 x 400 and 6 x 440 on the fever side.
    std::vector<TapSpec> planned = Lines(0, 100, 30);
    const auto early = Lines(1, 0, 5);
    planned.insert(planned.end(), early.begin(), early.end());
    const auto chart = MakeChart(planned);
    EXPECT_EQ(ScoreCalculator::GetRatingBaseScore(*chart, 25).SRankScore, 5 * 200 + 24 * 400 + 6 * 440);
}

TEST(ScoreCalculator, EmptyChartHasZeroThresholds) {
    const auto chart = MakeChart({});
    EXPECT_EQ(ScoreCalculator::GetRatingBaseScore(*chart, 0), RatingBaseScore{});
}

}  // namespace
}  // namespace Velmora
