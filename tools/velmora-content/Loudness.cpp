/*
 * Measures stereo audio in two independent passes and returns both results in one Loudness. The
 * first pass filters each channel, turns the signal into energies of overlapping blocks and
 * averages the blocks that survive two gates. The second interpolates between samples to find the
 * highest peak. A file is decoded and its format checked before its samples enter the same path,
 * so both entry points share the arithmetic.
 */
#include "Loudness.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "Dsp.h"

namespace Content {
namespace {

// The two K-weighting stages at 48 kHz, as the recommendation gives them.
struct Biquad {
    double b0, b1, b2, a1, a2;
    // Filter memory carried from sample to sample, so each channel and each stage needs a Biquad
    // of its own, fed in time order.
    double z1 = 0.0, z2 = 0.0;
    double Run(double x) {
        const double y = b0 * x + z1;
        // Takes z2 from the previous sample, so z1 must be updated before z2 is overwritten.
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

Biquad Shelf() {
    return {1.53512485958697, -2.69169618940638, 1.19839281085285, -1.69065929318241, 0.73248077421585};
}

Biquad HighPass() {
    return {1.0, -2.0, 1.0, -1.99004745483398, 0.99007225036621};
}

double BlockLoudness(double meanSquare) {
    // The floor keeps silence away from log10(0): a mean square of 0 gives -0.691 - 200 =
    // -200.691, far below either gate.
    return -0.691 + 10.0 * std::log10(std::max(meanSquare, 1e-20));
}

double IntegratedLufs(const std::vector<float>& samples) {
    const std::size_t frames = samples.size() / 2;
    std::vector<double> weighted(frames);  // left and right mean squares summed, per frame
    Biquad chain[2][2] = {{Shelf(), HighPass()}, {Shelf(), HighPass()}};
    for (std::size_t i = 0; i < frames; ++i) {
        double sum = 0.0;
        for (int c = 0; c < 2; ++c) {
            const double y = chain[c][1].Run(chain[c][0].Run(samples[i * 2 + static_cast<std::size_t>(c)]));
            sum += y * y;
        }
        weighted[i] = sum;
    }
    // 400 ms blocks, overlapping by three quarters.
    const std::size_t block = kSampleRate * 4 / 10;
    // At 48 kHz a block is 19200 frames and the hop 4800.
    const std::size_t hop = block / 4;
    std::vector<double> blocks;
    double running = 0.0;
    // Input shorter than one block fills this sum but yields no block below, so the result is -70.
    for (std::size_t i = 0; i < std::min(block, frames); ++i) {
        running += weighted[i];
    }
    for (std::size_t start = 0; start + block <= frames; start += hop) {
        if (start > 0) {
            // Slides the window by dropping the hop that left and adding the one that entered,
            // instead of summing 19200 frames again.
            for (std::size_t i = start - hop; i < start; ++i) {
                running -= weighted[i];
            }
            for (std::size_t i = start + block - hop; i < start + block; ++i) {
                running += weighted[i];
            }
        }
        // Repeated subtraction can leave a tiny negative remainder after loud audio turns silent,
        // hence the clamp.
        blocks.push_back(std::max(running, 0.0) / static_cast<double>(block));
    }
    // Averages energies, not decibels, over the blocks strictly above the gate; 0 means that none
    // passed.
    auto gatedMean = [&](double gate) {
        double sum = 0.0;
        std::size_t count = 0;
        for (const double z : blocks) {
            if (BlockLoudness(z) > gate) {
                sum += z;
                ++count;
            }
        }
        return count ? sum / static_cast<double>(count) : 0.0;
    };
    const double absolute = gatedMean(-70.0);
    if (absolute <= 0.0) {
        return -70.0;
    }
    // The relative gate lies 10 below the loudness of the first mean: 0.01 gives -20.691, so
    // blocks must exceed -30.691.
    return BlockLoudness(gatedMean(BlockLoudness(absolute) - 10.0));
}

// Four times oversampled through a windowed-sinc interpolator, 12 taps each side.
double TruePeak(const std::vector<float>& samples) {
    constexpr int kFactor = 4;
    constexpr int kTaps = 12;
    double kernel[kFactor][2 * kTaps];
    for (int phase = 0; phase < kFactor; ++phase) {
        for (int k = 0; k < 2 * kTaps; ++k) {
            // Distance from the wanted point, i + phase / 4, to the tap's sample. For phase 1 it
            // runs from -11.25 to 11.75, inside the window's half-width of 12.
            const double x = (k - kTaps + 1) - static_cast<double>(phase) / kFactor;
            const double sinc = x == 0.0 ? 1.0 : std::sin(kPi * x) / (kPi * x);
            const double window = 0.5 + 0.5 * std::cos(kPi * x / kTaps);
            kernel[phase][k] = sinc * window;
        }
    }
    const auto frames = static_cast<std::ptrdiff_t>(samples.size() / 2);
    double peak = 0.0;
    for (int c = 0; c < 2; ++c) {
        for (std::ptrdiff_t i = 0; i < frames; ++i) {
            // Phase 0 is the sample itself, so it is compared directly and the interpolation
            // starts at phase 1.
            peak = std::max(peak, static_cast<double>(std::abs(samples[static_cast<std::size_t>(i * 2 + c)])));
            for (int phase = 1; phase < kFactor; ++phase) {
                double y = 0.0;
                for (int k = 0; k < 2 * kTaps; ++k) {
                    const std::ptrdiff_t at = i + k - kTaps + 1;
                    // Taps beyond either end count as silence.
                    if (at >= 0 && at < frames) {
                        y += kernel[phase][k] * samples[static_cast<std::size_t>(at * 2 + c)];
                    }
                }
                peak = std::max(peak, std::abs(y));
            }
        }
    }
    return peak;
}

}  // namespace

Loudness MeasureLoudness(const std::vector<float>& samples) {
    Loudness loudness;
    loudness.integratedLufs = IntegratedLufs(samples);
    const double peak = TruePeak(samples);
    // Full scale 1.0 gives 0 dB and 0.5 about -6.02; digital silence takes the fixed floor because
    // its logarithm is not finite.
    loudness.truePeakDb = peak > 0.0 ? 20.0 * std::log10(peak) : -120.0;
    return loudness;
}

Loudness MeasureLoudnessOfFile(const std::filesystem::path& file) {
    SF_INFO info{};
    SNDFILE* in = sf_open(file.c_str(), SFM_READ, &info);
    if (in == nullptr) {
        throw std::runtime_error("cannot read " + file.string() + " back to measure it");
    }
    // Sized by the file's own channel count, because the read fills frames times channels before
    // the format is checked.
    std::vector<float> samples(static_cast<std::size_t>(info.frames) * static_cast<std::size_t>(info.channels));
    const auto read = sf_readf_float(in, samples.data(), info.frames);
    sf_close(in);
    if (info.channels != 2 || info.samplerate != kSampleRate) {
        throw std::runtime_error(file.string() + " is not stereo at 48 kHz");
    }
    // Keeps just the frames actually decoded; the factor 2 relies on the stereo check above.
    samples.resize(static_cast<std::size_t>(read) * 2);
    return MeasureLoudness(samples);
}

}  // namespace Content
