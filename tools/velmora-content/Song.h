#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

// A song as its composer writes it: tempo, key, a list of sections, and named patterns the
// sections refer to. Times inside a song are in beats from the song's beat 0, which the
// renderer places on the chart's time 0.
namespace Content {

// One chord of a progression: a scale degree (1 = the key's tonic) built as a triad of the
// scale, optionally with its seventh or ninth, lasting `beats`. `major` raises a minor third, for
// the major dominant of a minor key.
struct Chord {
    int degree = 1;
    bool seventh = false;
    bool ninth = false;
    bool major = false;
    double beats = 4.0;
};

// One step of a step pattern: `value` is a scale degree (melodies) or a chord-tone index
// (bass and arpeggios); `length` counts steps held, 0 is a rest. `accent` marks a stressed hit.
struct Step {
    int value = 0;
    int length = 0;
    int shift = 0;  // semitones, for a sharpened or flattened degree
    bool accent = false;
};

struct StepPattern {
    int stepsPerBar = 16;
    std::vector<Step> steps;
};

struct DrumPattern {
    // Sixteen steps per bar per instrument, repeated: 'x' a hit, 'o' a soft hit, '.' nothing.
    std::map<std::string, std::string> lanes;
};

struct Section {
    std::string name;
    int bars = 4;
    std::vector<Chord> chords;  // repeated to fill the section
    std::string drums, bass, arp, lead, counter;
    bool pad = true;
    bool fill = false;    // a drum fill in the section's last bar
    bool crash = false;   // a cymbal on its first beat
    bool ending = false;  // one held chord and a last hit, then silence
    double energy = 1.0;  // scales the pad's brightness and the hats
};

struct Mix {
    std::map<std::string, double> gains;
    double Gain(const std::string& part, double fallback) const;
};

struct Song {
    std::string title;
    double bpm = 120.0;
    int tonic = 62;                   // MIDI note of the key's tonic, in the lead's octave
    std::vector<int> scale;           // semitone steps from the tonic, seven of them
    int firstBar = 0;                 // bar of the first section; negative bars play in the lead-in
    std::vector<std::string> charts;  // charts of this music, "Scores/<name>"
    std::string accentChart;          // the chart whose notes the accent layer plays
    double previewStartBar = 0.0;
    double previewSeconds = 18.0;
    double tailSeconds = 2.5;
    std::uint64_t seed = 1;
    std::vector<Section> sections;
    std::map<std::string, DrumPattern> drumPatterns;
    std::map<std::string, StepPattern> stepPatterns;
    Mix mix;

    int TotalBars() const;
};

// Reads a song description. Throws std::runtime_error naming the file and what is wrong.
Song LoadSong(const std::filesystem::path& file);

// Parses one pattern text: tokens separated by spaces, '|' between bars for the eye.
// Melodies: a degree 1..21 with optional '#'/'b' and '!' for an accent; '-' holds; '.' rests.
StepPattern ParseSteps(const std::string& text, int stepsPerBar);

// "1 6 4 5:2 5M^7:2" -> chords; ":beats" sets the length (default a bar), "M" makes the triad
// major, "^7"/"^9" extends.
std::vector<Chord> ParseChords(const std::string& text);

}  // namespace Content
