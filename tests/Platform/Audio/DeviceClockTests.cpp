#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "Platform/Audio/DeviceClock.h"

using Platform::DeviceClock;

namespace {

constexpr int kRate = 48000;
constexpr int kBuffer = 256;
constexpr std::int64_t kLatency = 2 * kBuffer;

// A device whose sample clock runs `ppm` off the backend's clock, playing without a break from
// time 5 s: frame s is heard at 5 + (s + kLatency) / rate. Its callbacks come in deliveries of
// `burst` (20 µs apart), each delivery due when its first buffer is and late by up to
// `jitterMs`; the backend reports kLatency, or, when it `knowsItsQueue`, the frames really
// still queued at each arrival.
struct Device {
    double ppm = 0.0;
    double jitterMs = 0.0;
    int burst = 1;
    bool knowsItsQueue = false;

    double Rate() const { return kRate * (1.0 + ppm * 1e-6); }
    double HeardAt(double time) const { return (time - 5.0) * Rate() - kLatency; }
};

struct Figures {
    double worstUs = 0.0;  // the fitted frame against the truth, at and between callbacks
    double meanUs = 0.0;   // signed: fitted minus true
};

// Runs `seconds` of callbacks and scores the last `scored` seconds of them.
Figures Play(const Device& d, double seconds, double scored) {
    DeviceClock clock(kRate);
    std::mt19937 random(11);
    std::uniform_real_distribution<double> lateness(0.0, d.jitterMs / 1000.0);
    const double period = kBuffer / d.Rate();
    double late = 0.0;
    double previous = 0.0;
    Figures figures;
    int scoredCount = 0;
    const long callbacks = std::lround(seconds / period);
    for (long k = 0; k < callbacks; ++k) {
        if (k % d.burst == 0) {
            late = lateness(random);
        }
        const double arrival = std::max(previous, 5.0 + static_cast<double>(k - k % d.burst) * period + late +
                                                      static_cast<double>(k % d.burst) * 20e-6);
        previous = arrival;
        const std::int64_t start = k * kBuffer;
        const std::int64_t playhead =
            d.knowsItsQueue ? static_cast<std::int64_t>(std::floor(d.HeardAt(arrival))) : start - kLatency;
        clock.Add(arrival, playhead, kBuffer, start - playhead);
        if (arrival < 5.0 + seconds - scored) {
            continue;
        }
        for (const double t : {arrival, arrival + period / 2}) {
            const double errorUs = (clock.FrameAt(t) - d.HeardAt(t)) / kRate * 1e6;
            figures.worstUs = std::max(figures.worstUs, std::abs(errorUs));
            figures.meanUs += errorUs;
            ++scoredCount;
        }
    }
    figures.meanUs /= scoredCount;
    return figures;
}

// One callback's arrival is off by its lateness (up to the jitter) or, in a burst, by up to
// three buffers (16 ms); the fitted clock, once it has ten seconds of them, by a few µs.
TEST(DeviceClock, FollowsTheDeviceNotTheCallbacks) {
    struct Case {
        const char* what;
        Device device;
        double worstUs;
        double biasUs;
    };
    const Case cases[] = {
        {"on time", {}, 1.0, 0.5},
        {"100 ppm fast", {.ppm = 100.0}, 2.0, 1.0},
        {"100 ppm slow", {.ppm = -100.0}, 2.0, 1.0},
        {"up to 1 ms late", {.jitterMs = 1.0}, 15.0, 10.0},
        {"up to 5 ms late", {.jitterMs = 5.0}, 60.0, 40.0},
        {"four callbacks at once every 21 ms", {.burst = 4}, 1.0, 0.5},
        {"bursts, late, slow", {.ppm = -100.0, .jitterMs = 1.0, .burst = 4}, 40.0, 20.0},
        {"a backend that knows its queue, bursty and late",
         {.jitterMs = 5.0, .burst = 4, .knowsItsQueue = true},
         25.0,
         25.0},
    };
    for (const auto& c : cases) {
        const auto figures = Play(c.device, 20.0, 8.0);
        EXPECT_LT(figures.worstUs, c.worstUs) << c.what;
        EXPECT_LT(std::abs(figures.meanUs), c.biasUs) << c.what;
    }
}

TEST(DeviceClock, StartsOnTheNominalRateAndLearnsTheDevicesOwn) {
    DeviceClock clock(kRate);
    EXPECT_DOUBLE_EQ(clock.FramesPerSecond(), kRate) << "before any callback";
    const double rate = kRate * 1.001;  // a card this far off is rare, but it must still be followed
    for (int k = 0; k < 10; ++k) {
        clock.Add(k * kBuffer / rate, k * kBuffer, kBuffer, 0);
    }
    EXPECT_DOUBLE_EQ(clock.FramesPerSecond(), kRate) << "ten callbacks (53 ms) do not tell a rate";
    for (int k = 10; k < 300; ++k) {
        clock.Add(k * kBuffer / rate, k * kBuffer, kBuffer, 0);
    }
    EXPECT_NEAR(clock.FramesPerSecond(), rate, 1e-6) << "a second and a half does";
    EXPECT_NEAR(clock.FrameAt(300 * kBuffer / rate), 300.0 * kBuffer, 1e-4);
}

// The device ran dry for 50 ms: everything after is heard 50 ms later than the old line says.
TEST(DeviceClock, ACallbackLaterThanItsLatencyStartsAFreshFit) {
    DeviceClock clock(kRate);
    const double period = static_cast<double>(kBuffer) / kRate;
    long k = 0;
    for (; k < 200; ++k) {
        clock.Add(k * period, k * kBuffer - kLatency, kBuffer, kLatency);
    }
    const double gap = 0.05;
    for (; k < 210; ++k) {
        clock.Add(gap + k * period, k * kBuffer - kLatency, kBuffer, kLatency);
    }
    const double now = gap + 210 * period;
    EXPECT_NEAR(clock.FrameAt(now), 210.0 * kBuffer - kLatency, 1e-6);
}

// Half a buffer late is not an underrun: the line keeps the on-time callbacks.
TEST(DeviceClock, ALateCallbackWithinItsLatencyLeavesTheLineWhereItWas) {
    DeviceClock clock(kRate);
    const double period = static_cast<double>(kBuffer) / kRate;
    for (int k = 0; k < 100; ++k) {
        clock.Add(k * period + (k == 99 ? period / 2 : 0.0), k * kBuffer - kLatency, kBuffer, kLatency);
    }
    EXPECT_NEAR(clock.FrameAt(99 * period), 99.0 * kBuffer - kLatency, 1.0) << "a fresh fit would be 128 frames on";
}

}  // namespace
