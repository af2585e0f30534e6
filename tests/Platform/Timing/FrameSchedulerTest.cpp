/*
 * Steps a frame loop on a simulated clock and checks in which frame each scheduled callback runs.
 * Callbacks log a label with the frame number, so one list shows both order and timing. Scheduling
 * returns a subscription that owns the callback: the tests keep it in a variable, because letting
 * it go cancels the callback.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Core/FrameLoop.h"
#include "Platform/Timing/FrameScheduler.h"

namespace {

using namespace Platform;
using ::testing::ElementsAre;

// The members are built in this order because each one takes those above it.
class FrameSchedulerTest : public ::testing::Test {
protected:
    Foundation::FixedStepClock clock;
    ScriptedEventSource events{clock};
    FrameLoop loop{clock, events};
    FrameScheduler scheduler{loop};
    std::vector<std::string> fired;

    // Reads the frame number when the callback fires, not when it is made.
    auto Note(std::string what) {
        return [this, what] { fired.push_back(what + "@" + std::to_string(loop.Time().FrameCount())); };
    }
};

TEST_F(FrameSchedulerTest, TimersFireOnTheFirstFrameAtOrAfterTheirTime) {
    loop.Step();                                     // frame 1 at t = 0
    auto a = scheduler.After(0.06, Note("0.06 s"));  // frame 4 starts at 0.05, frame 5 at 0.0667
    auto b = scheduler.After(0.0, Note("0 s"));      // never in the frame that asked
    auto c = scheduler.NextFrame(Note("next frame"));
    auto d = scheduler.AfterFrames(3, Note("3 frames"));
    loop.Step(5);
    EXPECT_THAT(fired, ElementsAre("0 s@2", "next frame@2", "3 frames@4", "0.06 s@5"));
    EXPECT_EQ(scheduler.PendingCount(), 0U);
}

TEST_F(FrameSchedulerTest, DisposingCancelsEvenFromAnotherCallbackOfTheSameFrame) {
    // Declared first because the lambda captures it by reference; it is assigned before the frame
    // in which the lambda runs.
    Foundation::Subscription second;
    auto first = scheduler.NextFrame([&] {
        fired.push_back("first");
        second.Dispose();
    });
    second = scheduler.NextFrame(Note("second"));
    { auto dropped = scheduler.After(0.01, Note("dropped with its owner")); }
    loop.Step(3);
    EXPECT_THAT(fired, ElementsAre("first"));
}

TEST_F(FrameSchedulerTest, RepeatingTimerFiresOncePerPeriodAndOnceAfterAStall) {
    loop.Step();
    // Due times count from t = 0 in steps of 0.11, so the second tick is due at 0.22, not 0.11
    // after the late first one.
    auto every = scheduler.Every(0.11, Note("tick"));
    loop.Step(14);  // frames 2 to 15; frame 8 starts at 0.1167, frame 15 at 0.2333
    EXPECT_THAT(fired, ElementsAre("tick@8", "tick@15"));
    fired.clear();
    clock.Advance(1.0);  // five periods pass in one frame: one tick, then back on the grid
    loop.Step();
    EXPECT_THAT(fired, ElementsAre("tick@16"));
    fired.clear();
    // A period of zero means once a frame, starting with the next frame.
    auto frames = scheduler.Every(0.0, Note("frame"));
    loop.Step(2);
    EXPECT_THAT(fired, ElementsAre("frame@17", "frame@18"));
}

TEST_F(FrameSchedulerTest, ACallbackMayScheduleTheNextStep) {
    // Lives outside the callback, since a subscription local to it would cancel the new timer on
    // return.
    Foundation::Subscription chained;
    auto first = scheduler.NextFrame([&] {
        fired.push_back("first@" + std::to_string(loop.Time().FrameCount()));
        chained = scheduler.NextFrame(Note("chained"));
    });
    loop.Step(3);
    EXPECT_THAT(fired, ElementsAre("first@1", "chained@2"));
}

}  // namespace
