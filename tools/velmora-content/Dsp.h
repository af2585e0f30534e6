#pragma once

#include <cstdint>
#include <vector>

// Small building blocks of the synthesiser. Everything runs in double precision and is
// deterministic: no clocks, no std::random distributions (their output differs between
// standard libraries), only our own noise generator.
namespace Content {

constexpr int kSampleRate = 48000;
constexpr double kPi = 3.14159265358979323846;

double MidiToHz(double midi);

// xorshift noise in [-1, 1], the same sequence on every machine for one seed.
class Noise {
public:
    explicit Noise(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
    double Next();

private:
    std::uint64_t state_;
};

// Band-limited saw and square (polyBLEP), so pads and leads do not alias into hiss.
class Oscillator {
public:
    void SetFrequency(double hz) { step_ = hz / kSampleRate; }
    void SetPhase(double phase) { phase_ = phase; }
    double Saw();
    double Square();
    double Sine();

private:
    double phase_ = 0.0;
    double step_ = 0.0;
};

// State-variable filter (topology-preserving form): stable when the cutoff moves every sample.
class Filter {
public:
    void Set(double cutoffHz, double resonance);
    double LowPass(double x);
    double HighPass(double x);
    double BandPass(double x);

private:
    void Tick(double x);
    double g_ = 0.0, k_ = 1.4, a1_ = 0.0, a2_ = 0.0, a3_ = 0.0;
    double ic1_ = 0.0, ic2_ = 0.0;
    double low_ = 0.0, band_ = 0.0, high_ = 0.0;
};

// Stereo bus: interleaved left/right.
struct Bus {
    std::vector<float> samples;

    explicit Bus(std::int64_t frames = 0) : samples(static_cast<std::size_t>(frames) * 2, 0.0f) {}
    std::int64_t Frames() const { return static_cast<std::int64_t>(samples.size() / 2); }
    void Add(std::int64_t frame, double left, double right) {
        if (frame >= 0 && frame < Frames()) {
            samples[static_cast<std::size_t>(frame) * 2] += static_cast<float>(left);
            samples[static_cast<std::size_t>(frame) * 2 + 1] += static_cast<float>(right);
        }
    }
    void Mix(const Bus& other, double gain);
};

// A small room: parallel damped combs into allpasses per side, with different lengths per
// side so the tail is wide. Adds the wet signal of `in` to `out`.
void AddReverb(const Bus& in, Bus& out, double seconds, double damping, double wet);

// Tempo-synced echo, left and right crossing over so repeats move across the stereo field.
void AddPingPongDelay(const Bus& in, Bus& out, double delaySeconds, double feedback, double wet);

// Look-ahead peak limiter: no sample of the result exceeds `ceiling`.
void Limit(Bus& bus, double ceiling, double lookAheadSeconds, double releaseSeconds);

}  // namespace Content
