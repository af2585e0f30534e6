/*
 * Renders a song description and the notes of a chart into one mixed stereo buffer. Sections are
 * played in order onto separate instrument buses; each lays down its chords before the parts that
 * look them up, and notes the frame of every kick. The chart's notes are then played on the
 * finished chord timeline, and the mixdown ducks, sums, adds echo and reverb, sets the loudness,
 * limits and fades. Positions are kept in beats and become frames only when a sound is placed.
 * Chords, kicks and buses accumulate, so an arrangement serves for one render.
 */
#include "Arranger.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "Instruments.h"

namespace Content {

namespace {

// A chord with its start and length in beats, counted from beat zero of the song. It covers the
// start but not the end, where the next chord takes over.
struct TimedChord {
    double beat;
    double beats;
    Chord chord;
};

// Holds the working state of a single render. It refers to the song and the notes without copying
// them, so both must outlive it.
class Arrangement {
public:
    Arrangement(const Song& song, const ChartNotes& accents) : song_(song), accents_(accents) {
        spb_ = 60.0 / song.bpm;
        // The time in the file where beat 0 falls. firstBar may be negative for a pickup: at 120
        // bpm a beat lasts 0.5 s, so firstBar -1 begins 2 s earlier and needs beat zero at 2 s or
        // later.
        beatZero_ = kLeadInSeconds + accents.offsetSeconds;
        if (beatZero_ + song.firstBar * 4 * spb_ < 0.0) {
            throw std::runtime_error("the first section starts before the file does; raise \"firstBar\"");
        }
        endBeat_ = (song.firstBar + song.TotalBars()) * 4.0;
        // FrameOf already counts the time before beat zero, so only the tail for ringing notes is
        // added.
        const auto frames = FrameOf(endBeat_) + static_cast<std::int64_t>(song.tailSeconds * kSampleRate);
        // All buses get the same length, which lets the mixdown size its master from any one of
        // them.
        for (auto* bus : {&drums_, &bass_, &pad_, &lead_, &bells_, &accent_, &counter_, &ticks_}) {
            *bus = Bus(frames);
        }
    }

    Rendered Render() {
        double beat = song_.firstBar * 4.0;
        for (std::size_t s = 0; s < song_.sections.size(); ++s) {
            const auto& section = song_.sections[s];
            RenderSection(section, beat, s);
            beat += section.bars * 4.0;
        }
        // Accents need the chords of every section, and the mixdown needs every kick, so neither
        // can move ahead of the loop.
        RenderAccents();
        return MixDown();
    }

private:
    // Gives a position in the file, with the time before beat zero included. Rounding starts from
    // the absolute beat each time, so errors do not add up over the song.
    std::int64_t FrameOf(double beat) const {
        return static_cast<std::int64_t>(std::llround((beatZero_ + beat * spb_) * kSampleRate));
    }
    // Gives a duration, so beat zero plays no part. Using this for a position would place the
    // sound too early whenever beat zero is later than the file's start.
    std::int64_t FramesOf(double beats) const {
        return static_cast<std::int64_t>(std::llround(beats * spb_ * kSampleRate));
    }
    // The same song, beat and part give the same seed, so renders repeat. Beats count in 96ths,
    // and the shift by 64 keeps pickup beats down to -64 from going negative: beat 0 gives 6144,
    // times 31 is 190464, plus the part and the song's share.
    std::uint64_t SeedAt(double beat, int part) const {
        return song_.seed * 1000003u + static_cast<std::uint64_t>(std::llround((beat + 64.0) * 96.0)) * 31u +
               static_cast<std::uint64_t>(part);
    }
    // Small, repeatable variations of loudness, so repeated hits do not sound stamped.
    double Humanise(double beat, int part) const {
        // The offset of 100 keeps the loudness draw off the seed that the hit's own noise uses at
        // the same beat.
        Noise noise(SeedAt(beat, part + 100));
        return 1.0 + 0.08 * noise.Next();
    }

    double ScaleMidi(int index) const {
        // Division in C++ rounds towards zero, so negative indexes are rounded down by hand. Index
        // -1 gives octave -1 and degree 6, the note just below the tonic; -7 gives octave -1 and
        // degree 0.
        const int octave = index >= 0 ? index / 7 : -((-index + 6) / 7);
        const int degree = index - octave * 7;
        return song_.tonic + 12 * octave + song_.scale[static_cast<std::size_t>(degree)];
    }
    // Chord tones from the root upwards, `octaveShift` octaves from the key's own.
    std::vector<double> ChordTones(const Chord& chord, int octaveShift) const {
        // Chord degrees count from 1 and scale indexes from 0; seven scale steps make an octave.
        const int root = chord.degree - 1 + octaveShift * 7;
        // Taking every other scale step stacks thirds, so the chord's quality follows from the
        // scale.
        std::vector<double> tones = {ScaleMidi(root), ScaleMidi(root + 2), ScaleMidi(root + 4)};
        // Raises a minor third of 3 semitones to 4, as for a major fifth chord in a minor key. A
        // third that is already major is left alone.
        if (chord.major && tones[1] - tones[0] == 3.0) {
            tones[1] += 1.0;
        }
        if (chord.seventh) {
            tones.push_back(ScaleMidi(root + 6));
        }
        // Without a seventh the ninth lands at position 3, so that position alone does not tell
        // which of the two it holds.
        if (chord.ninth) {
            tones.push_back(ScaleMidi(root + 8));
        }
        return tones;
    }
    // 1 root, 2 third, 3 fifth, 4 seventh (or octave), 5..7 the triad an octave up, 0 the fifth below.
    double ChordTone(const Chord& chord, int index, int octaveShift) const {
        const auto tones = ChordTones(chord, octaveShift);
        switch (index) {
            case 0:
                return tones[2] - 12.0;
            case 1:
                return tones[0];
            case 2:
                return tones[1];
            case 3:
                return tones[2];
            case 4:
                // Checks the seventh flag and not the number of tones, since a chord with only a
                // ninth also has four.
                return chord.seventh ? tones[3] : tones[0] + 12.0;
            case 5:
                return tones[0] + 12.0;
            case 6:
                return tones[1] + 12.0;
            // Index 7, and also whatever falls outside 0 to 6.
            default:
                return tones[2] + 12.0;
        }
    }
    const Chord& ChordAt(double beat) const {
        // The small tolerance absorbs rounding in beats built up by repeated addition, so a note
        // on a boundary gets the chord that starts there. A beat outside the timeline gets the
        // last chord laid so far, so at least one must exist.
        for (const auto& timed : chords_) {
            if (beat >= timed.beat - 1e-9 && beat < timed.beat + timed.beats - 1e-9) {
                return timed.chord;
            }
        }
        return chords_.back().chord;
    }

    void RenderSection(const Section& section, double start, std::size_t index) {
        const double end = start + section.bars * 4.0;
        // Lay the progression out first: everything else reads the chord under its beat.
        const auto firstChord = chords_.size();
        // Repeats the progression until the section is full and cuts the last chord to fit: chords
        // of 6 beats in a 16-beat section last 6, 6 and 4.
        for (double beat = start; beat < end - 1e-9;) {
            for (const auto& chord : section.chords) {
                if (beat >= end - 1e-9) {
                    break;
                }
                // An ending holds its first chord for the whole section and ignores the others.
                const double beats = section.ending ? end - beat : std::min(chord.beats, end - beat);
                chords_.push_back({beat, beats, chord});
                beat += beats;
                if (section.ending) {
                    break;
                }
            }
        }
        if (section.pad) {
            // Starts at this section's first chord; earlier ones have had their pads already.
            for (auto i = firstChord; i < chords_.size(); ++i) {
                const auto& timed = chords_[i];
                Pad(pad_, FrameOf(timed.beat), FramesOf(timed.beats), PadVoicing(timed.chord), section.energy);
            }
        }
        // An ending replaces the patterns with a single kick and crash, a long bass note and a
        // rolled chord on the bells, then returns before the regular parts.
        if (section.ending) {
            const auto& chord = chords_[firstChord].chord;
            Kick(drums_, FrameOf(start), song_.mix.Gain("kick", 0.8));
            kicks_.push_back(FrameOf(start));
            Crash(drums_, FrameOf(start), 0.35, SeedAt(start, 9));
            Bass(bass_, FrameOf(start), FramesOf(end - start - 1.0), ChordTone(chord, 1, -2), 0.9);
            const auto tones = ChordTones(chord, 1);
            for (std::size_t k = 0; k < tones.size(); ++k) {
                // Tones enter a quarter beat apart and move across the stereo field: a triad sits
                // at -0.5, 0 and 0.5.
                Bell(bells_, FrameOf(start + 0.25 * static_cast<double>(k)), tones[k], 0.5,
                     -0.5 + 0.5 * static_cast<double>(k));
            }
            if (!section.lead.empty()) {
                // The lead plays only over the ending's first bar, leaving the rest to ring.
                RenderMelody(song_.stepPatterns.at(section.lead), start, start + 4.0, false);
            }
            return;
        }
        if (!section.drums.empty()) {
            RenderDrums(song_.drumPatterns.at(section.drums), section, start, end);
        }
        // The song's first section gets no crash, even if it asks for one.
        if (section.crash && index > 0) {
            Crash(drums_, FrameOf(start), 0.3, SeedAt(start, 9));
        }
        if (!section.bass.empty()) {
            // The last argument picks the instrument: true plays the steps on the bass, false on
            // the bells.
            RenderChordSteps(song_.stepPatterns.at(section.bass), start, end, true);
        }
        if (!section.arp.empty()) {
            RenderChordSteps(song_.stepPatterns.at(section.arp), start, end, false);
        }
        if (!section.lead.empty()) {
            RenderMelody(song_.stepPatterns.at(section.lead), start, end, false);
        }
        if (!section.counter.empty()) {
            RenderMelody(song_.stepPatterns.at(section.counter), start, end, true);
        }
    }

    // Each chord tone placed in the octave around the middle of the keyboard, so consecutive
    // chords move by small steps instead of jumping with their roots.
    std::vector<double> PadVoicing(const Chord& chord) const {
        std::vector<double> voicing;
        // Sets a window one octave wide, lower edge included. With tonic 60 it runs from 51 to
        // just under 63, so a tonic triad of 48, 52 and 55 becomes 60, 52 and 55.
        const double centre = song_.tonic - 3.0;
        for (double tone : ChordTones(chord, -1)) {
            while (tone < centre - 6.0) {
                tone += 12.0;
            }
            while (tone >= centre + 6.0) {
                tone -= 12.0;
            }
            voicing.push_back(tone);
        }
        return voicing;
    }

    void RenderDrums(const DrumPattern& pattern, const Section& section, double start, double end) {
        const double kick = song_.mix.Gain("kick", 0.8);
        for (const auto& [lane, steps] : pattern.lanes) {
            // A bar is 16 steps of a quarter beat. Each lane repeats by its own length: with 32
            // steps, bar 3 of the section reads the lane's second bar again.
            const auto bars = static_cast<int>(steps.size() / 16);
            for (int bar = 0; bar < section.bars; ++bar) {
                const bool fillBar = section.fill && bar == section.bars - 1;
                for (int step = 0; step < 16; ++step) {
                    const double beat = start + bar * 4.0 + step * 0.25;
                    if (beat >= end) {
                        break;
                    }
                    // The fill takes the last two beats of the bar from everything but the kick.
                    if (fillBar && step >= 8 && lane != "kick") {
                        continue;
                    }
                    const char hit = steps[static_cast<std::size_t>(bar % bars) * 16 + static_cast<std::size_t>(step)];
                    if (hit == '.') {
                        continue;
                    }
                    // Any mark other than "x" and "." is a soft hit. The length of the lane's name
                    // serves as its part number, so kick, clap and tick vary alike when they share
                    // a beat.
                    const double velocity = (hit == 'x' ? 1.0 : 0.55) * Humanise(beat, static_cast<int>(lane.size()));
                    const auto frame = FrameOf(beat);
                    const auto seed = SeedAt(beat, static_cast<int>(lane.size()));
                    if (lane == "kick") {
                        Kick(drums_, frame, velocity * kick);
                        // Remembered so the mixdown can duck the bass and pad under this hit.
                        kicks_.push_back(frame);
                    } else if (lane == "snare") {
                        Snare(drums_, frame, velocity * 0.8, seed);
                    } else if (lane == "clap") {
                        Clap(drums_, frame, velocity * 0.7, seed);
                    } else if (lane == "hat") {
                        Hat(drums_, frame, velocity * 0.3 * section.energy, false, 0.3, seed);
                    } else if (lane == "openhat") {
                        Hat(drums_, frame, velocity * 0.25 * section.energy, true, -0.25, seed);
                    } else if (lane == "tick") {
                        Tick(ticks_, frame, velocity * 0.22, step % 2 == 0 ? -0.6 : 0.6);
                    } else {
                        // Raised only at a step that sounds, so an unknown lane made of dots alone
                        // passes unnoticed.
                        throw std::runtime_error("unknown drum \"" + lane + "\"");
                    }
                }
            }
        }
        if (section.fill) {
            const double bar = start + (section.bars - 1) * 4.0;
            // Eight snare hits fill the two beats cleared above, rising from 0.35 to 0.77.
            for (int step = 8; step < 16; ++step) {
                const double beat = bar + step * 0.25;
                Snare(drums_, FrameOf(beat), 0.35 + 0.06 * (step - 8), SeedAt(beat, 77));
            }
        }
    }

    void RenderChordSteps(const StepPattern& pattern, double start, double end, bool bass) {
        const double stepBeats = 4.0 / pattern.stepsPerBar;
        const auto count = pattern.steps.size();
        int position = 0;
        int arpVoice = 0;
        // The step position advances in the loop header together with the beat, so skipped steps
        // keep the pattern aligned. The pattern starts afresh with each section and wraps when it
        // runs out.
        for (double beat = start; beat < end - 1e-9; beat += stepBeats, ++position) {
            const auto& step = pattern.steps[static_cast<std::size_t>(position) % count];
            if (step.length == 0) {
                continue;
            }
            const auto& chord = ChordAt(beat);
            // A note held past the section's end is cut there, so it does not run into the next
            // section's harmony.
            const double beats = std::min(step.length * stepBeats, end - beat);
            const double velocity = (step.accent ? 1.0 : 0.8) * Humanise(beat, bass ? 20 : 21);
            if (bass) {
                // The bass stops 0.04 beat early, leaving a gap that separates repeated notes. The
                // step's value is a chord tone index, so the same pattern follows the harmony.
                Bass(bass_, FrameOf(beat), FramesOf(beats) - FramesOf(0.04), ChordTone(chord, step.value, -2),
                     velocity * song_.mix.Gain("bass", 0.9));
            } else {
                // Counts sounded notes rather than steps, so the sides keep alternating across
                // rests.
                const double pan = (arpVoice++ % 2 == 0) ? -0.45 : 0.45;
                Bell(bells_, FrameOf(beat), ChordTone(chord, step.value, 0), velocity * 0.5, pan);
            }
        }
    }

    void RenderMelody(const StepPattern& pattern, double start, double end, bool counter) {
        const double stepBeats = 4.0 / pattern.stepsPerBar;
        const auto count = pattern.steps.size();
        int position = 0;
        for (double beat = start; beat < end - 1e-9; beat += stepBeats, ++position) {
            const auto& step = pattern.steps[static_cast<std::size_t>(position) % count];
            // Value 0 is a rest here, whereas in the chord patterns it names the fifth below.
            if (step.length == 0 || step.value == 0) {
                continue;
            }
            // Melody values are scale degrees from 1, not chord tones: 1 is the tonic and 8 its
            // octave. The shift then moves the note by semitones, for pitches outside the scale.
            const double midi = ScaleMidi(step.value - 1) + step.shift;
            const double beats = std::min(step.length * stepBeats, end - beat);
            // Leave a breath between notes so repeated pitches are heard as two.
            const auto length = std::max<std::int64_t>(FramesOf(beats) - FramesOf(0.08), FramesOf(0.1));
            const double velocity = (step.accent ? 1.0 : 0.85) * Humanise(beat, counter ? 31 : 30);
            if (counter) {
                // The counter-melody sounds an octave below its written pitch, on its own bus and
                // off centre.
                Flute(counter_, FrameOf(beat), length, midi - 12.0, velocity * 0.5, -0.35);
            } else {
                Lead(lead_, FrameOf(beat), length, midi, velocity * 0.5);
            }
        }
    }

    // What the player plays: a pluck on every note, pitched by lane on the chord under it, and
    // a hum held under long notes and slides.
    void RenderAccents() {
        const double gain = song_.mix.Gain("accent", 0.6);
        for (const auto& note : accents_.notes) {
            const auto& chord = ChordAt(note.beat);
            // Lanes are held to 0 to 5, which keeps tone and pan in range. Lane 0 plays the root
            // at pan -0.6, lane 5 the third an octave up at 0.6.
            const int lane = std::clamp(note.lane, 0, 5);
            const double midi = ChordTone(chord, lane + 1, 0);
            const double pan = -0.6 + 1.2 * lane / 5.0;
            Pluck(accent_, FrameOf(note.beat), midi, gain * 0.55, pan);
            // Notes that do not end after they start get the pluck alone; the hum lies an octave
            // under it.
            if (note.endBeat > note.beat) {
                Hum(accent_, FrameOf(note.beat), FramesOf(note.endBeat - note.beat), midi - 12.0, gain * 0.18, pan);
            }
            // Setting accentTick to 0 in the mix removes the click without touching the pluck.
            if (song_.mix.Gain("accentTick", 1.0) > 0.0) {
                Tick(ticks_, FrameOf(note.beat), gain * 0.12 * song_.mix.Gain("accentTick", 1.0), pan);
            }
        }
    }

    // Bass and pad step aside for each kick and swell back: the groove breathes with the beat and
    // the kick does not stack on the bass into peaks.
    void DuckUnderKicks(Bus& bus, double depth) const {
        // The sweep below needs ascending frames. A copy is sorted because this method leaves the
        // object's own list unchanged.
        auto kicks = kicks_;
        std::sort(kicks.begin(), kicks.end());
        std::size_t next = 0;
        std::int64_t last = -1;
        const double recovery = 0.11 * kSampleRate;
        for (std::int64_t i = 0; i < bus.Frames(); ++i) {
            // Moves on to the latest kick at or before this frame, passing over several on the
            // same one.
            while (next < kicks.size() && kicks[next] <= i) {
                last = kicks[next++];
            }
            if (last < 0) {
                continue;
            }
            const double t = static_cast<double>(i - last) / recovery;
            if (t >= 1.0) {
                continue;
            }
            // A few milliseconds down, then a smooth return.
            const double attack = std::min(1.0, static_cast<double>(i - last) / 96.0);
            // On the kick's own frame the attack is 0 and the gain still 1, so the dip starts
            // without a click. Halfway through the recovery a depth of 0.6 gives 1 - 0.6 * 0.25 =
            // 0.85.
            const double g = 1.0 - depth * attack * (1.0 - t) * (1.0 - t);
            bus.samples[static_cast<std::size_t>(i) * 2] *= static_cast<float>(g);
            bus.samples[static_cast<std::size_t>(i) * 2 + 1] *= static_cast<float>(g);
        }
    }

    Rendered MixDown() {
        // Ducking changes the buses in place, so it must come before they are summed; the pad's
        // reverb then dips as well.
        DuckUnderKicks(bass_, song_.mix.Gain("duckBass", 0.6));
        DuckUnderKicks(pad_, song_.mix.Gain("duckPad", 0.35));
        Rendered out;
        out.secondsPerBeat = spb_;
        out.beatZeroSeconds = beatZero_;
        out.master = Bus(drums_.Frames());
        auto& master = out.master;
        master.Mix(drums_, song_.mix.Gain("drums", 0.9));
        master.Mix(ticks_, song_.mix.Gain("ticks", 0.8));
        master.Mix(bass_, song_.mix.Gain("bassBus", 0.65));
        master.Mix(pad_, song_.mix.Gain("pad", 0.5));
        master.Mix(lead_, song_.mix.Gain("lead", 0.9));
        master.Mix(counter_, song_.mix.Gain("counter", 0.45));
        master.Mix(bells_, song_.mix.Gain("bells", 0.4));
        master.Mix(accent_, song_.mix.Gain("accentBus", 0.6));

        // A separate sum for the echo, so only lead and bells repeat. The delay of three quarters
        // of a beat follows the tempo: 0.375 s at 120 bpm.
        Bus echoes(master.Frames());
        echoes.Mix(lead_, 1.0);
        echoes.Mix(bells_, 0.6);
        AddPingPongDelay(echoes, master, spb_ * 0.75, 0.35, song_.mix.Gain("delay", 0.18));

        // Bass and ticks are left out of the reverb and stay dry, while the drums get just a
        // touch.
        Bus room(master.Frames());
        room.Mix(pad_, 0.6);
        room.Mix(lead_, 0.7);
        room.Mix(bells_, 0.8);
        room.Mix(counter_, 0.6);
        room.Mix(accent_, 0.4);
        room.Mix(drums_, 0.15);
        AddReverb(room, master, 2.4, 0.35, song_.mix.Gain("reverb", 0.5));

        // Loud enough to sit with the game's own sounds, peaks held under full scale with room
        // left for the encoder's overshoot.
        double sum = 0.0;
        for (float s : master.samples) {
            sum += static_cast<double>(s) * s;
        }
        const double rms = std::sqrt(sum / static_cast<double>(std::max<std::size_t>(1, master.samples.size())));
        // A silent mix has no level to scale from, and the division would fail. Otherwise -16 dB
        // means a target of about 0.158, so a mix measured at 0.079 is doubled.
        if (rms > 0.0) {
            const double target = std::pow(10.0, song_.mix.Gain("loudnessDb", -16.0) / 20.0);
            for (auto& s : master.samples) {
                s = static_cast<float>(s * target / rms);
            }
        }
        // Limiting follows the loudness step because scaling up can push peaks past the ceiling.
        Limit(master, 0.84, 0.004, 0.12);
        // The last note rings into a fade, so the file ends on silence and not on a cut.
        const auto fade = std::min<std::int64_t>(master.Frames(), static_cast<std::int64_t>(0.6 * kSampleRate));
        for (std::int64_t i = 0; i < fade; ++i) {
            const auto frame = master.Frames() - fade + i;
            // Reaches exactly 0 on the last frame. Squaring makes the fade fall faster at first:
            // halfway through, a quarter of the level is left.
            const double g = 1.0 - static_cast<double>(i + 1) / static_cast<double>(fade);
            master.samples[static_cast<std::size_t>(frame) * 2] *= static_cast<float>(g * g);
            master.samples[static_cast<std::size_t>(frame) * 2 + 1] *= static_cast<float>(g * g);
        }
        return out;
    }

    const Song& song_;
    const ChartNotes& accents_;
    double spb_ = 0.5;
    double beatZero_ = kLeadInSeconds;
    double endBeat_ = 0.0;
    // Appended section by section in rising beat order, and searched by ChordAt.
    std::vector<TimedChord> chords_;
    // Kick positions as absolute frames, the same count that indexes the buses.
    std::vector<std::int64_t> kicks_;
    Bus drums_, bass_, pad_, lead_, bells_, accent_, counter_, ticks_;
};

}  // namespace

// Each call builds its own arrangement, so nothing carries over between songs. Throws if the first
// section would start before the file or a drum lane is unknown.
Rendered RenderSong(const Song& song, const ChartNotes& accents) {
    return Arrangement(song, accents).Render();
}

}  // namespace Content
