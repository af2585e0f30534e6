/*
 * Synthesises single notes and drum hits and adds them to a bus at a given frame. The drums, Bell
 * and Pluck have fixed lengths, while Bass, Pad, Lead, Flute and Hum hold for `length` frames and
 * then ring on through a release. Oscillators, filters and noise are created anew in each call, so
 * notes share nothing but the bus and equal arguments give equal sound. Bus::Add drops frames
 * outside the bus, so a note may overlap either end.
 */
#include "Instruments.h"

#include <algorithm>
#include <cmath>

namespace Content {

namespace {

// Rounds down to whole frames.
std::int64_t Frames(double seconds) {
    return static_cast<std::int64_t>(seconds * kSampleRate);
}

// Constant-power pan, -1 left … 1 right.
void PanGains(double pan, double& left, double& right) {
    // The angle runs from 0 to a quarter turn, so the squares of the two gains add up to 1. Centre
    // gives about 0.707 on both sides, and -1 gives 1 and 0.
    const double angle = (std::clamp(pan, -1.0, 1.0) + 1.0) * 0.25 * kPi;
    left = std::cos(angle);
    right = std::sin(angle);
}

// Attack, then held at full level until `hold`, then an exponential-ish release to silence.
double HeldEnvelope(std::int64_t i, std::int64_t attack, std::int64_t hold, std::int64_t release) {
    // `hold` is the frame where the release starts, counted from the note's start, not a duration
    // after the attack. An attack of 0 skips this branch and its division.
    if (i < attack) {
        return static_cast<double>(i) / static_cast<double>(attack);
    }
    if (i < hold) {
        return 1.0;
    }
    // The release falls as a square: halfway through, the level is 0.25. It reaches zero with no
    // slope, so the end makes no corner.
    const double t = static_cast<double>(i - hold) / static_cast<double>(release);
    return t >= 1.0 ? 0.0 : (1.0 - t) * (1.0 - t);
}

}  // namespace

void Kick(Bus& bus, std::int64_t frame, double velocity) {
    double phase = 0.0;
    const auto n = Frames(0.45);
    for (std::int64_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // The pitch drops from 168 Hz towards 48 Hz and is near 55 Hz after 0.1 s.
        const double hz = 48.0 + 120.0 * std::exp(-t * 28.0);
        // Phase is summed step by step because the pitch moves; multiplying the current pitch by
        // the time would bend it wrongly.
        phase += hz / kSampleRate;
        const double body = std::sin(2.0 * kPi * phase) * std::exp(-t * 6.5);
        const double click = std::sin(2.0 * kPi * 1800.0 * t) * std::exp(-t * 300.0) * 0.25;
        // A last few milliseconds of fade so the tail never ends on a step.
        const double edge = std::min(1.0, static_cast<double>(n - i) / 240.0);
        const double v = (body + click) * velocity * edge;
        bus.Add(frame + i, v, v);
    }
}

void Snare(Bus& bus, std::int64_t frame, double velocity, std::uint64_t seed) {
    Noise noise(seed);
    Filter high;
    // Takes the low end out of the noise, leaving that range to the tone.
    high.Set(1500.0, 0.1);
    double phase = 0.0;
    const auto n = Frames(0.3);
    for (std::int64_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        phase += (185.0 + 40.0 * std::exp(-t * 60.0)) / kSampleRate;
        const double tone = std::sin(2.0 * kPi * phase) * std::exp(-t * 22.0) * 0.55;
        // The noise decays more slowly than the tone (15 against 22), so the rattle is what
        // remains at the end.
        const double rattle = high.HighPass(noise.Next()) * std::exp(-t * 15.0) * 0.7;
        const double edge = std::min(1.0, static_cast<double>(n - i) / 240.0);
        const double v = (tone + rattle) * velocity * edge;
        bus.Add(frame + i, v * 0.95, v);
    }
}

void Clap(Bus& bus, std::int64_t frame, double velocity, std::uint64_t seed) {
    Noise noise(seed);
    Filter band;
    band.Set(1300.0, 0.35);
    const auto n = Frames(0.28);
    for (std::int64_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // Three hands a few milliseconds apart, then the room.
        double env = 0.0;
        // The largest envelope wins instead of the sum, so each hand restores the level to 1
        // without stacking. The first has dropped to about 0.37 when the second lands at 11 ms.
        for (double start : {0.0, 0.011, 0.022}) {
            if (t >= start) {
                env = std::max(env, std::exp(-(t - start) * 90.0));
            }
        }
        // The room starts at 0.45 with the third hand and overtakes its faster decay about 10 ms
        // later.
        env = std::max(env, t >= 0.022 ? 0.45 * std::exp(-(t - 0.022) * 14.0) : 0.0);
        const double edge = std::min(1.0, static_cast<double>(n - i) / 240.0);
        const double v = band.BandPass(noise.Next()) * env * velocity * 2.2 * edge;
        bus.Add(frame + i, v, v * 0.9);
    }
}

void Hat(Bus& bus, std::int64_t frame, double velocity, bool open, double pan, std::uint64_t seed) {
    Noise noise(seed);
    Filter high;
    high.Set(7500.0, 0.2);
    // The decay and the length go together: both kinds are below 2% of their level when the last
    // 2.5 ms of fade finish them off.
    const double decay = open ? 9.0 : 55.0;
    const auto n = Frames(open ? 0.45 : 0.09);
    double l = 0.0, r = 0.0;
    PanGains(pan, l, r);
    for (std::int64_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double edge = std::min(1.0, static_cast<double>(n - i) / 120.0);
        const double v = high.HighPass(noise.Next()) * std::exp(-t * decay) * velocity * edge;
        bus.Add(frame + i, v * l, v * r);
    }
}

void Crash(Bus& bus, std::int64_t frame, double velocity, std::uint64_t seed) {
    // Separate seeds make the two sides unrelated noise, which sounds wide; one shared source
    // would sit in the middle.
    Noise left(seed), right(seed + 7);
    Filter highL, highR;
    highL.Set(4200.0, 0.1);
    highR.Set(4400.0, 0.1);
    const auto n = Frames(2.2);
    for (std::int64_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // The ramp reaches full level after 2.5 ms, so the burst doesn't begin on a step.
        const double env = std::exp(-t * 2.4) * std::min(1.0, t * 400.0);
        const double edge = std::min(1.0, static_cast<double>(n - i) / 2400.0);
        bus.Add(frame + i, highL.HighPass(left.Next()) * env * velocity * edge,
                highR.HighPass(right.Next()) * env * velocity * edge);
    }
}

void Tick(Bus& bus, std::int64_t frame, double velocity, double pan) {
    double l = 0.0, r = 0.0;
    PanGains(pan, l, r);
    const auto n = Frames(0.05);
    for (std::int64_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // The two tones are not in a whole-number ratio, so the sound reads as a click more than a
        // note. At 50 ms the decay is below a thousandth, so no closing fade is needed.
        const double v = (std::sin(2.0 * kPi * 2650.0 * t) + 0.5 * std::sin(2.0 * kPi * 4100.0 * t)) *
                         std::exp(-t * 140.0) * velocity;
        bus.Add(frame + i, v * l, v * r);
    }
}

void Bass(Bus& bus, std::int64_t frame, std::int64_t length, double midi, double velocity) {
    Oscillator saw, sub;
    saw.SetFrequency(MidiToHz(midi));
    // The sine has the same pitch as the saw and bypasses the filter, so the fundamental stays
    // firm as the filter closes.
    sub.SetFrequency(MidiToHz(midi));
    Filter low;
    const auto release = Frames(0.04);
    const auto n = length + release;
    for (std::int64_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // Velocity opens the filter as well as raising the level: the cutoff starts at 1580 Hz for
        // velocity 1 and at 880 Hz for 0.5, and falls towards 180 Hz either way.
        low.Set(180.0 + 1400.0 * std::exp(-t * 14.0) * velocity, 0.25);
        const double env = HeldEnvelope(i, Frames(0.004), length, release);
        const double v = (low.LowPass(saw.Saw()) * 0.7 + sub.Sine() * 0.55) * env * velocity;
        bus.Add(frame + i, v, v);
    }
}

void Pad(Bus& bus, std::int64_t frame, std::int64_t length, const std::vector<double>& midis, double brightness) {
    const auto attack = Frames(0.35);
    const auto release = Frames(0.8);
    const auto n = length + release;
    // Two slightly detuned saws per side per note: slow beating makes the chord breathe.
    static const double kDetune[4] = {-0.09, 0.05, 0.08, -0.04};
    // Four oscillators per note, stored together: the first two go left and the last two right.
    std::vector<Oscillator> oscillators(midis.size() * 4);
    for (std::size_t k = 0; k < midis.size(); ++k) {
        for (int d = 0; d < 4; ++d) {
            auto& osc = oscillators[k * 4 + static_cast<std::size_t>(d)];
            osc.SetFrequency(MidiToHz(midis[k] + kDetune[d]));
            osc.SetPhase(0.17 * static_cast<double>(k) + 0.29 * d);
        }
    }
    // The level is divided by the square root of the note count, so four notes are each half as
    // loud as one and the chord keeps about the same power. An empty chord counts as one, which
    // avoids dividing by zero.
    Filter lowL, lowR;
    // A calm section is darker and softer at once.
    const double scale =
        0.22 * (0.55 + 0.45 * brightness) / std::sqrt(static_cast<double>(std::max<std::size_t>(1, midis.size())));
    for (std::int64_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // Setting the filter costs a tangent, and this cutoff moves slowly enough to be renewed
        // every 32 frames. Frame 0 is included, so the filters are set before their first use.
        if (i % 32 == 0) {
            // At brightness 1 the cutoff swings between 1650 and 2750 Hz, about once in 4.3 s.
            const double cutoff = (700.0 + 1500.0 * brightness) * (1.0 + 0.25 * std::sin(2.0 * kPi * 0.23 * t));
            lowL.Set(cutoff, 0.15);
            lowR.Set(cutoff * 1.05, 0.15);
        }
        double l = 0.0, r = 0.0;
        for (std::size_t k = 0; k < midis.size(); ++k) {
            l += oscillators[k * 4].Saw() + oscillators[k * 4 + 1].Saw();
            r += oscillators[k * 4 + 2].Saw() + oscillators[k * 4 + 3].Saw();
        }
        // The attack takes 0.35 s, so the chord swells in and can overlap the release of the one
        // before.
        const double env = HeldEnvelope(i, attack, length, release);
        bus.Add(frame + i, lowL.LowPass(l) * env * scale, lowR.LowPass(r) * env * scale);
    }
}

void Lead(Bus& bus, std::int64_t frame, std::int64_t length, double midi, double velocity) {
    Oscillator saw, square;
    Filter low;
    const auto release = Frames(0.09);
    const auto n = length + release;
    const double base = MidiToHz(midi);
    for (std::int64_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // Vibrato grows in after the note has spoken, as a singer's would.
        const double depth = std::clamp((t - 0.18) * 3.0, 0.0, 1.0) * 0.012;
        // Vibrato starts at 0.18 s and is full at about 0.51 s, where it moves the pitch by 1.2%
        // either way, roughly 20 cents.
        const double hz = base * (1.0 + depth * std::sin(2.0 * kPi * 5.4 * t));
        saw.SetFrequency(hz);
        // An octave below the saw and a trace sharp, so the two waves drift against each other
        // instead of locking into one fixed shape.
        square.SetFrequency(hz * 0.5005);
        // Renewed every 16 frames, starting with the first, to save work on the falling cutoff.
        if (i % 16 == 0) {
            low.Set(1200.0 + 3200.0 * std::exp(-t * 7.0) * velocity, 0.3);
        }
        // On top of the held envelope the level sinks from full towards 82%, which accents the
        // start of the note.
        const double env = HeldEnvelope(i, Frames(0.008), length, release) * (0.82 + 0.18 * std::exp(-t * 6.0));
        const double v = low.LowPass(saw.Saw() * 0.6 + square.Square() * 0.3) * env * velocity;
        bus.Add(frame + i, v, v);
    }
}

void Flute(Bus& bus, std::int64_t frame, std::int64_t length, double midi, double velocity, double pan) {
    Oscillator tone, overtone;
    // The seed comes from the start frame: notes at different times get different breath, and a
    // new render repeats it exactly.
    Noise breath(static_cast<std::uint64_t>(frame) * 31u + 5u);
    Filter air;
    // The breath noise is centred an octave above the note, so it follows the pitch.
    air.Set(MidiToHz(midi) * 2.0, 0.5);
    double l = 0.0, r = 0.0;
    PanGains(pan, l, r);
    const auto release = Frames(0.15);
    const auto n = length + release;
    const double base = MidiToHz(midi);
    for (std::int64_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // The vibrato deepens over the first half second to 0.6%, half the lead's depth.
        const double hz = base * (1.0 + 0.006 * std::sin(2.0 * kPi * 4.8 * t) * std::min(1.0, t * 2.0));
        tone.SetFrequency(hz);
        overtone.SetFrequency(hz * 2.0);
        const double env = HeldEnvelope(i, Frames(0.06), length, release);
        const double v = (tone.Sine() + 0.18 * overtone.Sine() + 0.12 * air.BandPass(breath.Next())) * env * velocity;
        bus.Add(frame + i, v * l, v * r);
    }
}

void Bell(Bus& bus, std::int64_t frame, double midi, double velocity, double pan) {
    double l = 0.0, r = 0.0;
    PanGains(pan, l, r);
    const double hz = MidiToHz(midi);
    const auto n = Frames(1.4);
    for (std::int64_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // The index sets how strong the overtones are. It falls from 2.5 towards 0.3, so a bright
        // strike mellows as it rings.
        const double index = 0.3 + 2.2 * std::exp(-t * 9.0);
        // A modulator at 3.5 times the note puts sidebands off its harmonic series, which gives
        // the metallic colour: for 440 Hz it runs at 1540 Hz.
        const double modulator = std::sin(2.0 * kPi * hz * 3.5 * t) * index;
        const double edge = std::min(1.0, static_cast<double>(n - i) / 480.0);
        const double v =
            std::sin(2.0 * kPi * hz * t + modulator) * std::exp(-t * 3.2) * std::min(1.0, t * 2000.0) * velocity * edge;
        bus.Add(frame + i, v * l, v * r);
    }
}

void Pluck(Bus& bus, std::int64_t frame, double midi, double velocity, double pan) {
    double l = 0.0, r = 0.0;
    PanGains(pan, l, r);
    const double hz = MidiToHz(midi);
    const auto n = Frames(0.5);
    for (std::int64_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double index = 1.6 * std::exp(-t * 30.0);
        // Here the modulator runs at the note's own frequency, so the overtones stay harmonic. The
        // index fades much faster than the level, leaving close to a pure sine after the attack.
        const double v = std::sin(2.0 * kPi * hz * t + index * std::sin(2.0 * kPi * hz * t)) * std::exp(-t * 9.0) *
                         std::min(1.0, t * 3000.0) * velocity * std::min(1.0, static_cast<double>(n - i) / 480.0);
        bus.Add(frame + i, v * l, v * r);
    }
}

void Hum(Bus& bus, std::int64_t frame, std::int64_t length, double midi, double velocity, double pan) {
    double l = 0.0, r = 0.0;
    PanGains(pan, l, r);
    Oscillator a, b;
    a.SetFrequency(MidiToHz(midi));
    // An octave up plus 3 cents, so the overtone slowly shifts against the fundamental instead of
    // staying fixed to it.
    b.SetFrequency(MidiToHz(midi + 12.03));
    const auto release = Frames(0.25);
    const auto n = length + release;
    for (std::int64_t i = 0; i < n; ++i) {
        // The slow 80 ms attack and 250 ms release keep both ends soft.
        const double env = HeldEnvelope(i, Frames(0.08), length, release);
        const double v = (a.Sine() + 0.3 * b.Sine()) * env * velocity;
        bus.Add(frame + i, v * l, v * r);
    }
}

}  // namespace Content
