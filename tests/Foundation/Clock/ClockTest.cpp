/*
 * Checks that the steady clock follows real time from its own start, while the fixed-step clock
 * moves only through Advance and Set.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "Foundation/Clock/Clock.h"

namespace {

using namespace Foundation;

// Each steady clock counts from its own making: the frame loop and the music must share one.
TEST(SteadyClock, CountsFromItsMakingAndNeverRunsBack) {
    const SteadyClock clock;
    const double first = clock.Now();
    EXPECT_GE(first, 0.0);
    EXPECT_LT(first, 1.0);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const SteadyClock later;
    const double second = clock.Now();
    // One millisecond of slack under the 20 ms sleep.
    EXPECT_GE(second - first, 0.019);
    // Made after the sleep, this clock has barely begun counting, while the first already stands
    // at 0.019 or more.
    EXPECT_LT(later.Now(), second) << "a later clock has a later epoch";
    double previous = second;
    for (int i = 0; i < 1000; ++i) {
        const double now = clock.Now();
        ASSERT_GE(now, previous);
        previous = now;
    }
}

TEST(FixedStepClock, MovesOnlyWhenTold) {
    FixedStepClock clock;
    EXPECT_EQ(clock.Now(), 0.0);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(clock.Now(), 0.0) << "real time does not move it";
    clock.Advance(1.0 / 60.0);
    clock.Advance(1.0 / 60.0);
    // Compared with a tolerance, since the steps are summed in floating point.
    EXPECT_DOUBLE_EQ(clock.Now(), 2.0 / 60.0);
    clock.Set(100.0);
    EXPECT_EQ(clock.Now(), 100.0);
}

}  // namespace
