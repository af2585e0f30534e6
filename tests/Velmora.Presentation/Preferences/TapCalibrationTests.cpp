#include <gtest/gtest.h>

#include <vector>

#include "Velmora.Presentation/Preferences/TapCalibration.h"

namespace Velmora::Presentation {
namespace {

// Twenty tap errors (seconds) as a player makes them.
std::vector<double> Taps(double offset, std::vector<double> jitter = {}) {
    std::vector<double> errors;
    for (int i = 0; i < 20; ++i) errors.push_back(offset + (jitter.empty() ? 0.0 : jitter[i % jitter.size()]));
    return errors;
}

struct EstimateCase {
    const char* name;
    std::vector<double> errors;
    double offset;
    double spread;
    std::size_t dropped;
    float tapTiming;  // in 1/60 s
};

class TapOffsetEstimateTest : public ::testing::TestWithParam<EstimateCase> {};

TEST_P(TapOffsetEstimateTest, MedianOfTheTapsThatAgree) {
    const EstimateCase& c = GetParam();
    const auto estimate = EstimateTapOffset(c.errors);
    ASSERT_TRUE(estimate.has_value());
    EXPECT_NEAR(estimate->offsetSeconds, c.offset, 1e-9);
    EXPECT_NEAR(estimate->spreadSeconds, c.spread, 1e-6);
    EXPECT_EQ(estimate->dropped, c.dropped);
    EXPECT_EQ(estimate->used + estimate->dropped, c.errors.size());
    EXPECT_FLOAT_EQ(estimate->TapTiming(), c.tapTiming);
}

std::vector<double> WithWild(std::vector<double> errors) {
    // Taps on the edge of the next click and double taps, two each way.
    errors.insert(errors.end(), {0.24, -0.21, 0.19, -0.18});
    return errors;
}

INSTANTIATE_TEST_SUITE_P(Taps, TapOffsetEstimateTest,
                         ::testing::Values(
                             // 40 ms late on every tap: +2.4 in 1/60 s, no spread.
                             EstimateCase{"ConstantLate", Taps(0.040), 0.040, 0.0, 0, 2.4f},
                             EstimateCase{"ConstantEarly", Taps(-0.025), -0.025, 0.0, 0, -1.5f},
                             // ±10 ms around 30 ms: the median is 30 ms, the spread 10 ms.
                             EstimateCase{"Jitter", Taps(0.030, {-0.010, 0.010}), 0.030, 0.010, 0, 1.8f},
                             // Three wild taps among the jittered ones move nothing.
                             EstimateCase{"WildTapsDropped", WithWild(Taps(0.030, {-0.010, 0.010})), 0.030, 0.010, 4,
                                          1.8f},
                             // Far beyond the screen's range: kept at +30 (half a second).
                             EstimateCase{"ClampedToTheRange", Taps(0.700), 0.700, 0.0, 0, 30.0f}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(TapOffsetEstimate, TooFewTapsGiveNoEstimate) {
    EXPECT_FALSE(EstimateTapOffset({}).has_value());
    const std::vector<double> seven(7, 0.01);
    EXPECT_FALSE(EstimateTapOffset(seven).has_value());
    // Eight that agree among wild ones are enough.
    std::vector<double> mixed(8, 0.02);
    mixed.insert(mixed.end(), {0.3, -0.3});
    const auto estimate = EstimateTapOffset(mixed);
    ASSERT_TRUE(estimate.has_value());
    EXPECT_EQ(estimate->used, 8u);
}

TEST(TapCalibrationSession, ClicksAreDueOnTheBeatAndTapsMatchTheNearestClick) {
    TapCalibrationSession session(10.0, 4, 0.5);
    EXPECT_FALSE(session.ClickDue(9.99));
    ASSERT_TRUE(session.ClickDue(10.0));
    session.ClickPlayed(10.004);  // heard a little after the beat: taps are measured against it
    EXPECT_FALSE(session.ClickDue(10.2));
    session.Tap(10.044);
    session.Tap(10.45);  // early for the second click, which is still due
    ASSERT_TRUE(session.ClickDue(10.5));
    session.ClickPlayed(10.5);
    session.Tap(11.30);  // 0.3 s from the third click's planned time and 0.2 s from the fourth: nearest wins
    session.Tap(13.0);   // after the last click by more than half a beat: not counted
    ASSERT_EQ(session.Errors().size(), 3u);
    EXPECT_NEAR(session.Errors()[0], 0.040, 1e-9);
    EXPECT_NEAR(session.Errors()[1], -0.050, 1e-9);
    EXPECT_NEAR(session.Errors()[2], -0.200, 1e-9);
    EXPECT_FALSE(session.IsFinished(11.74));
    EXPECT_TRUE(session.IsFinished(11.75));
}

TEST(TapCalibrationSession, AStableRunOfTwentyBeatsEstimatesItsOffset) {
    TapCalibrationSession session(0.0);
    for (int beat = 0; beat < session.Beats(); ++beat) {
        session.ClickPlayed(session.BeatTime(beat));
        // 25 ms late with ±5 ms, and two beats tapped twice, once early and once late.
        session.Tap(session.BeatTime(beat) + 0.025 + (beat % 2 == 0 ? 0.005 : -0.005));
        if (beat == 7) session.Tap(session.BeatTime(beat) - 0.21);
        if (beat == 12) session.Tap(session.BeatTime(beat) + 0.21);
    }
    const auto estimate = session.Estimate();
    ASSERT_TRUE(estimate.has_value());
    EXPECT_NEAR(estimate->offsetSeconds, 0.025, 1e-9);
    EXPECT_EQ(estimate->used, 20u);
    EXPECT_EQ(estimate->dropped, 2u);
    EXPECT_FLOAT_EQ(estimate->TapTiming(), 1.5f);
}

}  // namespace
}  // namespace Velmora::Presentation
