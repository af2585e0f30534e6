/*
 * Generates and shapes sound sample by sample, then treats whole buses. Oscillators, noise and
 * filters carry state from one call to the next, so a voice needs its own objects and asks each
 * for one output per sample. The reverb and the delay read one bus and add only their wet signal
 * to another, over the shorter length of the two. Limit changes its bus in place, so anything
 * mixed in after it can exceed the ceiling again.
 */
#include "Dsp.h"

#include <algorithm>
#include <cmath>
#include <deque>

namespace Content {

// Note 69 is 440 Hz and 81 is 880 Hz; fractions are allowed, which is how detuning is expressed.
double MidiToHz(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

// A state of zero would stay zero for good; the constructor's + 1 makes seed 0 start from 1.
double Noise::Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    // The top 53 bits fit a double exactly; dividing by 2^52 gives 0 up to just under 2, and the
    // subtraction centres that on zero.
    return static_cast<double>(state_ >> 11) / static_cast<double>(1ull << 52) - 1.0;
}

namespace {

// Smooths the jump of a saw or square at its wrap over one sample either side.
double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

}  // namespace

// At phase 0 the raw value is -1 and the correction is -1, so the result is 0, the middle of the
// jump from 1 to -1.
double Oscillator::Saw() {
    const double value = 2.0 * phase_ - 1.0 - PolyBlep(phase_, step_);
    phase_ += step_;
    // Taking off the whole part keeps the phase in range even if a step exceeds one cycle.
    phase_ -= std::floor(phase_);
    return value;
}

double Oscillator::Square() {
    double value = phase_ < 0.5 ? 1.0 : -1.0;
    value += PolyBlep(phase_, step_);
    // The square rises at phase 0 and falls at 0.5. Shifting the phase by half a cycle puts the
    // falling edge at the wrap, where the same correction applies with the opposite sign.
    double half = phase_ + 0.5;
    half -= std::floor(half);
    value -= PolyBlep(half, step_);
    phase_ += step_;
    phase_ -= std::floor(phase_);
    return value;
}

double Oscillator::Sine() {
    const double value = std::sin(2.0 * kPi * phase_);
    phase_ += step_;
    phase_ -= std::floor(phase_);
    return value;
}

// Changes the coefficients but not the stored signal, so a sweep runs on without a break. Until
// the first call the coefficients are zero and LowPass gives silence.
void Filter::Set(double cutoffHz, double resonance) {
    // The upper limit is 21600 Hz; at 24000 Hz the tangent below would run off to infinity.
    cutoffHz = std::clamp(cutoffHz, 10.0, kSampleRate * 0.45);
    g_ = std::tan(kPi * cutoffHz / kSampleRate);
    // Damping runs from 2 with no resonance down to 0.1 at the limit of 0.95, and so never reaches
    // zero, where the filter would ring without end.
    k_ = 2.0 - 2.0 * std::clamp(resonance, 0.0, 0.95);
    a1_ = 1.0 / (1.0 + g_ * (g_ + k_));
    a2_ = g_ * a1_;
    a3_ = g_ * a2_;
}

// Advances the filter by one sample and works out all three outputs at once. Calling two of the
// output methods for the same sample would advance it twice.
void Filter::Tick(double x) {
    const double v3 = x - ic2_;
    const double v1 = a1_ * ic1_ + a2_ * v3;
    const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2.0 * v1 - ic1_;
    ic2_ = 2.0 * v2 - ic2_;
    low_ = v2;
    band_ = v1;
    high_ = x - k_ * v1 - v2;
}

double Filter::LowPass(double x) {
    Tick(x);
    return low_;
}

double Filter::HighPass(double x) {
    Tick(x);
    return high_;
}

double Filter::BandPass(double x) {
    Tick(x);
    return band_;
}

// Frames beyond the shorter bus are left as they are.
void Bus::Mix(const Bus& other, double gain) {
    const std::size_t n = std::min(samples.size(), other.samples.size());
    for (std::size_t i = 0; i < n; ++i) {
        samples[i] += static_cast<float>(other.samples[i] * gain);
    }
}

namespace {

// A feedback delay that loses high frequencies on each pass. The smoothing in the loop passes a
// steady level unchanged, so damping shortens the treble while the lowest tones decay by the
// feedback alone.
class Comb {
public:
    Comb(int length, double feedback, double damping)
        : buffer_(static_cast<std::size_t>(length), 0.0), feedback_(feedback), damping_(damping) {}
    double Process(double x) {
        const double out = buffer_[index_];
        store_ = out * (1.0 - damping_) + store_ * damping_;
        buffer_[index_] = x + store_ * feedback_;
        index_ = (index_ + 1) % buffer_.size();
        return out;
    }

private:
    std::vector<double> buffer_;
    std::size_t index_ = 0;
    double feedback_;
    double damping_;
    double store_ = 0.0;
};

// Spreads a single pulse into a series: an input of 1 comes out as -0.5 at once, then 1, 0.5 and
// 0.25 after one, two and three buffer lengths.
class Allpass {
public:
    explicit Allpass(int length) : buffer_(static_cast<std::size_t>(length), 0.0) {}
    double Process(double x) {
        const double delayed = buffer_[index_];
        const double out = delayed - 0.5 * x;
        buffer_[index_] = x + 0.5 * delayed;
        index_ = (index_ + 1) % buffer_.size();
        return out;
    }

private:
    std::vector<double> buffer_;
    std::size_t index_ = 0;
};

}  // namespace

void AddReverb(const Bus& in, Bus& out, double seconds, double damping, double wet) {
    // Mutually prime lengths (in samples at 48 kHz) keep the echoes from stacking into a pitch.
    static const int kCombLengths[] = {1499, 1637, 1777, 1901, 2053, 2179, 2311, 2437};
    static const int kAllpassLengths[] = {601, 467, 373, 241};
    constexpr int kStereoSpread = 37;
    for (int side = 0; side < 2; ++side) {
        std::vector<Comb> combs;
        for (int length : kCombLengths) {
            const int n = length + side * kStereoSpread;
            // Feedback for a 60 dB decay over `seconds`.
            const double feedback = std::pow(10.0, -3.0 * n / (seconds * kSampleRate));
            // Over 2 s the comb of 1499 samples gets a feedback of about 0.898; some 64 passes
            // then bring it down to a thousandth.
            combs.emplace_back(n, feedback, damping);
        }
        std::vector<Allpass> allpasses;
        for (int length : kAllpassLengths) {
            allpasses.emplace_back(length + side * kStereoSpread);
        }
        const std::int64_t frames = std::min(in.Frames(), out.Frames());
        for (std::int64_t i = 0; i < frames; ++i) {
            // Scaled by an eighth because eight combs are summed. Each side hears its own channel
            // alone.
            const double x = in.samples[static_cast<std::size_t>(i) * 2 + side] * 0.125;
            double sum = 0.0;
            for (auto& comb : combs) {
                sum += comb.Process(x);
            }
            for (auto& allpass : allpasses) {
                sum = allpass.Process(sum);
            }
            out.samples[static_cast<std::size_t>(i) * 2 + side] += static_cast<float>(sum * wet);
        }
    }
}

void AddPingPongDelay(const Bus& in, Bus& out, double delaySeconds, double feedback, double wet) {
    // The delay must round to at least one sample, since the length is also the modulus of the
    // index.
    const auto length = static_cast<std::size_t>(std::lround(delaySeconds * kSampleRate));
    std::vector<double> left(length, 0.0), right(length, 0.0);
    std::size_t index = 0;
    Filter toneL, toneR;
    toneL.Set(4500.0, 0.0);
    toneR.Set(4500.0, 0.0);
    const std::int64_t frames = std::min(in.Frames(), out.Frames());
    for (std::int64_t i = 0; i < frames; ++i) {
        const double inL = in.samples[static_cast<std::size_t>(i) * 2];
        const double inR = in.samples[static_cast<std::size_t>(i) * 2 + 1];
        // Both lines are read before either is written, so each repeat is a full delay old. At
        // 0.25 s a pulse sounds left at frame 12000, right at 24000 and left again at 36000,
        // scaled by the feedback and dulled by the filter at each crossing.
        const double dl = left[index];
        const double dr = right[index];
        // The dry input feeds the left line only; repeats then alternate sides.
        left[index] = toneL.LowPass(0.5 * (inL + inR) + dr * feedback);
        right[index] = toneR.LowPass(dl * feedback);
        index = (index + 1) % length;
        out.Add(i, dl * wet, dr * wet);
    }
}

void Limit(Bus& bus, double ceiling, double lookAheadSeconds, double releaseSeconds) {
    const std::int64_t frames = bus.Frames();
    const auto window = static_cast<std::int64_t>(std::max(1.0, lookAheadSeconds * kSampleRate));
    std::vector<double> required(static_cast<std::size_t>(frames));
    for (std::int64_t i = 0; i < frames; ++i) {
        const double peak = std::max(std::abs(bus.samples[static_cast<std::size_t>(i) * 2]),
                                     std::abs(bus.samples[static_cast<std::size_t>(i) * 2 + 1]));
        // One gain serves both channels, which keeps the stereo image still. A peak of 1.25 under
        // a ceiling of 1.0 requires 0.8.
        required[static_cast<std::size_t>(i)] = peak > ceiling ? ceiling / peak : 1.0;
    }
    // Gain at i: the smallest requirement in [i, i + window], so the gain is already down
    // when a peak arrives; then released slowly.
    std::deque<std::int64_t> minima;
    // After `releaseSeconds` the gain has made up about 63% of the way back.
    const double release = 1.0 - std::exp(-1.0 / (releaseSeconds * kSampleRate));
    double gain = 1.0;
    std::int64_t next = 0;
    for (std::int64_t i = 0; i < frames; ++i) {
        while (next < frames && next <= i + window) {
            // An earlier entry that is no smaller than the new one leaves the window first and
            // can't be the minimum again. Dropping it keeps the queue rising, with the smallest
            // requirement in front.
            while (!minima.empty() &&
                   required[static_cast<std::size_t>(minima.back())] >= required[static_cast<std::size_t>(next)]) {
                minima.pop_back();
            }
            minima.push_back(next++);
        }
        // The queue can't run empty here: frame i, or a later one with an equal or smaller
        // requirement, is still in it.
        while (minima.front() < i) {
            minima.pop_front();
        }
        // With gain 1, a target of 0.8 and the peak three frames ahead, the gain goes 0.95, 0.9,
        // 0.85 and reaches 0.8 on the peak.
        const std::int64_t where = minima.front();
        const double target = required[static_cast<std::size_t>(where)];
        // Glide down so the gain arrives at the peak's requirement exactly when the peak does:
        // a sudden step would click.
        gain = target < gain ? gain - (gain - target) / static_cast<double>(where - i + 1)
                             : gain + (target - gain) * release;
        // The glide aims at the lowest requirement in the window, so a milder peak on the way may
        // come before the gain is low enough; the clamp holds that one to the ceiling.
        for (int side = 0; side < 2; ++side) {
            auto& sample = bus.samples[static_cast<std::size_t>(i) * 2 + side];
            sample = static_cast<float>(std::clamp(sample * gain, -ceiling, ceiling));
        }
    }
}

}  // namespace Content
