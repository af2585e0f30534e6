#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "Foundation/Clock/Clock.h"
#include "Velmora.Presentation/Audio/MusicClock.h"

using Velmora::Presentation::MusicClock;
using Velmora::Presentation::MusicClockSteering;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// A music clock on the frame loop's test clock (at 10 s), over a device whose position the
// test sets.
struct Rig {
    explicit Rig(MusicClockSteering steering = {}) : clock(realTime, steering, [this] { return heard; }) {
        realTime.Set(10.0);
    }
    Rig(const Rig&) = delete;
    Rig& operator=(const Rig&) = delete;

    // 60 fps frames with Update; the device plays `deviceRate` seconds of music a second.
    void Frames(double seconds, double deviceRate = 1.0) {
        for (long i = 0; i < std::lround(seconds * 60.0); ++i) {
            realTime.Advance(kFrame);
            heard += deviceRate * kFrame;
            clock.Update();
        }
    }

    Foundation::FixedStepClock realTime;
    double heard = 0.0;
    MusicClock clock;
};

TEST(MusicClock, ReadsTheDeviceUntilAnchoredAndRunsOnRealTimeFromEachAnchor) {
    struct Case {
        const char* what;
        std::function<void(Rig&)> run;
        double expected;
        MusicClockSteering steering = {};
    };
    const Case cases[] = {
        {"before any anchor: the device's position",
         [](Rig& r) {
             r.heard = 1.25;
             r.realTime.Advance(3.0);
         },
         1.25},
        {"anchored at play: the device's position at the call, then real time",
         [](Rig& r) {
             r.clock.Anchor();
             r.realTime.Advance(0.5);  // nothing heard yet, no frame
         },
         0.5},
        {"held at a pause: the device's position; paused time does not count",
         [](Rig& r) {
             r.clock.Anchor();
             r.Frames(30.0);
             r.clock.Hold();
             r.realTime.Advance(10.0);
         },
         30.0},
        {"anchored again at resume: on from where the music is, not where real time went",
         [](Rig& r) {
             r.clock.Anchor();
             r.Frames(30.0);
             r.clock.Hold();
             r.realTime.Advance(10.0);
             r.clock.Anchor();
             r.Frames(1.0);
         },
         31.0},
        {"a new anchor forgets the steered rate",
         [](Rig& r) {
             r.clock.Anchor();
             r.realTime.Advance(0.004);
             r.clock.Update();  // the device has played nothing: steered to 0.98
             r.heard = 0.5;
             r.clock.Anchor();
             r.realTime.Advance(0.05);
         },
         0.55},
        {"after the end: on from its reading on real time alone, whatever the device says",
         [](Rig& r) {
             r.clock.Anchor();
             r.realTime.Advance(0.004);
             r.clock.Update();
             r.clock.RunFree();
             r.heard = 7.0;
             r.realTime.Advance(2.0);
             r.clock.Update();
         },
         2.004},
        {"run free before any anchor: from the device's position",
         [](Rig& r) {
             r.heard = 3.0;
             r.clock.RunFree();
             r.realTime.Advance(1.0);
         },
         4.0},
        {"started: the device's position, held there until the sound begins",
         [](Rig& r) {
             r.clock.Start();
             r.realTime.Advance(0.010);
             r.clock.Update();
             r.realTime.Advance(0.004);
         },
         0.0},
        {"started: anchored on the first sample heard, then on real time",
         [](Rig& r) {
             r.clock.Start();
             r.realTime.Advance(0.010);
             r.clock.Update();
             r.realTime.Advance(0.002);
             r.heard = 0.002;
             r.clock.Update();
             r.realTime.Advance(0.5);  // no frame, the device reports no more: real time counts
         },
         0.502},
        {"started at a resume: from where the music paused",
         [](Rig& r) {
             r.heard = 30.0;
             r.clock.Start();
             r.Frames(0.05, 0.0);  // the last of the pause is still being heard
             r.heard = 30.001;
             r.realTime.Advance(0.001);
             r.clock.Update();
             r.realTime.Advance(1.0);
         },
         31.001},
        {"held before the sound began: the device's position",
         [](Rig& r) {
             r.clock.Start();
             r.clock.Hold();
             r.heard = 4.0;
             r.realTime.Advance(1.0);
             r.clock.Update();
         },
         4.0},
        {"run free while starting: from the device's position",
         [](Rig& r) {
             r.heard = 3.0;
             r.clock.Start();
             r.clock.RunFree();
             r.realTime.Advance(1.0);
             r.clock.Update();
         },
         4.0},
        {"unsteered: anchor plus real time, whatever the device plays",
         [](Rig& r) {
             r.clock.Anchor();
             r.Frames(1.0, 0.5);
         },
         1.0, MusicClockSteering{.enabled = false}},
    };
    for (const auto& c : cases) {
        Rig rig(c.steering);
        c.run(rig);
        EXPECT_NEAR(rig.clock.Seconds(), c.expected, 1e-9) << c.what;
    }
}

// Anchored at music 5 s; the device then reads `lag` behind the anchored clock (negative: ahead)
// and plays `deviceRate` seconds of music a second. Gaps are clock minus device.
TEST(MusicClock, SteersTowardsTheDeviceWithinFivePercentAndNeverRunsBack) {
    struct Case {
        const char* what;
        double lag;
        double deviceRate;
        double firstRate;
        double gapAfterOneSecond;
    };
    const Case cases[] = {
        {"in step", 0.0, 1.0, 1.0, 0.0},
        {"lagging 8 ms", 0.008, 1.0, 0.96, 0.000047159},
        {"leading 8 ms", -0.008, 1.0, 1.04, -0.000047159},
        {"leading 30 ms: clamped while over 10 ms", -0.030, 1.0, 1.05, -0.000475774},
        {"1000 ppm fast: settles 0.2 ms behind", 0.0, 1.001, 1.0 + 0.001 * kFrame / 0.2, -0.000198919},
        {"1000 ppm slow: settles 0.2 ms ahead", 0.0, 0.999, 1.0 - 0.001 * kFrame / 0.2, 0.000198919},
        {"a device that jumps back a second only slows the clock", 1.0, 1.0, 0.95, 0.950833333},
        {"a device that stops only slows the clock", 0.0, 0.0, 0.95, 0.950833333},
    };
    for (const auto& c : cases) {
        Rig rig;
        rig.heard = 5.0;
        rig.clock.Anchor();
        double reading = rig.clock.Seconds();
        double gap = 0.0;
        for (int frame = 1; frame <= 60; ++frame) {
            rig.realTime.Advance(kFrame);
            rig.heard = 5.0 + c.deviceRate * frame * kFrame - c.lag;
            rig.clock.Update();
            if (frame == 1) {
                EXPECT_NEAR(rig.clock.SteeredRate(), c.firstRate, 1e-9) << c.what;
            }
            EXPECT_GE(rig.clock.SteeredRate(), 0.95 - 1e-12) << c.what << ", frame " << frame;
            EXPECT_LE(rig.clock.SteeredRate(), 1.05 + 1e-12) << c.what << ", frame " << frame;
            EXPECT_GE(rig.clock.Seconds(), reading) << c.what << ", frame " << frame << ": ran back";
            const double newGap = rig.clock.Seconds() - rig.heard;
            EXPECT_GE(newGap * c.lag, -1e-15) << c.what << ", frame " << frame << ": overshot";
            reading = rig.clock.Seconds();
            gap = newGap;
        }
        EXPECT_NEAR(gap, c.gapAfterOneSecond, 1e-8) << c.what;
    }
}

// The header's start example: play at 10 s with the player at 0; the next callback comes at
// 10.004 s and is heard 10.67 ms later. The clock reads what is heard at every frame, with no
// transient to steer away.
TEST(MusicClock, ReplaysTheStartExample) {
    Rig rig;
    rig.clock.Start();
    const double firstHeard = 10.004 + 512.0 / 48000.0;
    rig.realTime.Set(10.010);
    EXPECT_EQ(rig.clock.Seconds(), 0.0) << "nothing heard yet";
    for (int frame = 1; frame <= 60; ++frame) {
        rig.realTime.Set(10.0 + frame * kFrame);
        rig.heard = std::max(0.0, rig.realTime.Now() - firstHeard);
        rig.clock.Update();
        if (frame == 1) {
            EXPECT_NEAR(rig.clock.Seconds(), 0.0020, 0.0001) << "anchored on what is heard";
        }
        EXPECT_NEAR(rig.clock.Seconds(), rig.heard, 1e-9) << "frame " << frame;
        EXPECT_NEAR(rig.clock.SteeredRate(), 1.0, 1e-9) << "frame " << frame << ": nothing to steer";
    }
}

// The header's steering example: anchored at 10 s with the device at 0, which then reads 12 ms
// behind the anchored clock.
TEST(MusicClock, ReplaysTheWorkedExample) {
    Rig rig;
    rig.clock.Anchor();
    struct Step {
        int frame;
        double gapMs;  // before the frame's Update
        double rate;   // after it
    };
    const Step steps[] = {{1, 12.0, 0.95},     {2, 11.167, 0.95},   {3, 10.333, 0.95},   {4, 9.5, 0.9525},
                          {12, 4.736, 0.9763}, {30, 0.989, 0.9951}, {60, 0.0727, 0.9996}};
    int frame = 0;
    for (const auto& step : steps) {
        while (frame < step.frame) {
            ++frame;
            rig.realTime.Advance(kFrame);
            rig.heard = std::max(0.0, frame * kFrame - 0.012);
            if (frame < step.frame) {
                rig.clock.Update();
            }
        }
        EXPECT_NEAR((rig.clock.Seconds() - rig.heard) * 1000.0, step.gapMs, 0.001) << "frame " << frame;
        rig.clock.Update();
        EXPECT_NEAR(rig.clock.SteeredRate(), step.rate, 0.0001) << "frame " << frame;
    }
}

// A steered rate holds until the next frame; when frames stall it is trusted for 0.1 s only.
TEST(MusicClock, StalledFramesCarryASteeredRateOnForATenthOfASecondOnly) {
    struct Case {
        const char* what;
        double updateAt;  // after the anchor
        double heardAtUpdate;
        double stall;
        double advance;
    };
    const Case cases[] = {
        {"one frame at 0.95", kFrame, kFrame - 0.012, kFrame, 0.95 * kFrame},
        {"a tenth of a second at 0.95", kFrame, kFrame - 0.012, 0.1, 0.095},
        {"two seconds: a tenth at 0.95, the rest at 1", kFrame, kFrame - 0.012, 2.0, 1.995},
        {"two seconds after a rate of 1.05", kFrame, kFrame + 0.030, 2.0, 2.005},
        {"two seconds after 4 ms with nothing heard (0.98)", 0.004, 0.0, 2.0, 1.998},
    };
    for (const auto& c : cases) {
        Rig rig;
        rig.clock.Anchor();
        rig.realTime.Advance(c.updateAt);
        rig.heard = c.heardAtUpdate;
        rig.clock.Update();
        const double before = rig.clock.Seconds();
        rig.realTime.Advance(c.stall);
        EXPECT_NEAR(rig.clock.Seconds() - before, c.advance, 1e-9) << c.what;
    }
}

// The moment at which the clock will read a music time: SecondsAt backwards, on the steered
// rate, past the tenth of a second it is trusted for, and not at all before an anchor.
TEST(MusicClock, RealTimeAtIsTheMomentSecondsAtReadsTheGivenTime) {
    struct Case {
        const char* what;
        double heardAtUpdate;  // one frame after the anchor
        double ahead;          // real time past that frame
        MusicClockSteering steering = {};
    };
    const Case cases[] = {
        {"on the device: rate 1", kFrame, 0.004},
        {"steered to 0.95, within the frame", kFrame - 0.012, 0.004},
        {"steered to 1.05, a frame ahead", kFrame + 0.030, kFrame},
        {"steered to 0.95, beyond the trusted tenth", kFrame - 0.012, 0.5},
        {"a moment already passed", kFrame - 0.012, -0.01},
        {"unsteered", kFrame - 0.012, 0.03, {.enabled = false}},
    };
    for (const auto& c : cases) {
        Rig rig(c.steering);
        rig.clock.Anchor();
        rig.realTime.Advance(kFrame);
        rig.heard = c.heardAtUpdate;
        rig.clock.Update();
        const double moment = rig.realTime.Now() + c.ahead;
        const auto back = rig.clock.RealTimeAt(rig.clock.SecondsAt(moment));
        ASSERT_TRUE(back.has_value()) << c.what;
        EXPECT_NEAR(*back, moment, 1e-9) << c.what;
    }
    Rig unanchored;
    EXPECT_FALSE(unanchored.clock.RealTimeAt(1.0).has_value()) << "the device's position has no moments";
    unanchored.clock.Start();
    EXPECT_FALSE(unanchored.clock.RealTimeAt(1.0).has_value()) << "started, nothing heard yet";
}

}  // namespace
