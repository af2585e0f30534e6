// The loudness meter against signals whose loudness and true peak are known.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Dsp.h"
#include "Loudness.h"

namespace {

std::vector<float> Sine(double hz, double amplitude, double seconds, double phase = 0.0) {
    std::vector<float> samples;
    const auto frames = static_cast<std::size_t>(seconds * Content::kSampleRate);
    for (std::size_t i = 0; i < frames; ++i) {
        const auto value = static_cast<float>(
            amplitude * std::sin(2.0 * Content::kPi * hz * static_cast<double>(i) / Content::kSampleRate + phase));
        samples.push_back(value);
        samples.push_back(value);
    }
    return samples;
}

TEST(Loudness, KnownSignals) {
    struct Case {
        const char* name;
        std::vector<float> samples;
        double lufs;
        double truePeakDb;
    };
    const Case cases[] = {
        // A 997 Hz tone at -20 dBFS in both channels reads -20 LUFS (the meter's calibration).
        {"tone at -20 dBFS", Sine(997.0, 0.1, 5.0), -20.0, -20.0},
        // A tone at a quarter of the rate, sampled 45 degrees off its crests: every sample is at
        // 0.707 of the crest, so the sample peak says -3 dB and the true peak 0 dB. The K-weighting
        // lifts it by its high shelf, about 4 dB at 12 kHz.
        {"crests between samples", Sine(Content::kSampleRate / 4.0, 1.0, 3.0, Content::kPi / 4.0), 3.35, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto loudness = Content::MeasureLoudness(c.samples);
        EXPECT_NEAR(loudness.integratedLufs, c.lufs, 0.3);
        EXPECT_NEAR(loudness.truePeakDb, c.truePeakDb, 0.15);
    }
    // Silence is below the absolute gate: the meter's floor.
    EXPECT_EQ(Content::MeasureLoudness(std::vector<float>(96000, 0.0f)).integratedLufs, -70.0);
}

}  // namespace
