#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace VelmoraClock {

constexpr int kRate = 48000;

// One way of playing a track, as a player meets it: the song, its pauses, and the device.
struct ClockCase {
    std::string name = "custom";
    double seconds = 180.0;  // length of the track
    int pauses = 1;
    double pauseAt = 60.0;  // seconds of music before each pause
    double pauseFor = 10.0;
    int buffer = 256;                           // frames per device callback
    int latencyBuffers = 2;                     // what the listener really waits, in buffers
    std::optional<double> reportedLatencyMs{};  // what the backend says it is; unset: the truth
    double ppm = 0.0;                           // how much faster the device's sample clock runs than the system clock
    double jitterMs = 0.0;                      // each delivery of callbacks runs up to this late, at random
    int burst = 1;                              // callbacks an audio server asks for back to back
    double tapOffsetMs = 0.0;                   // the player's tap offset preference
    bool steering = true;

    double LatencyMs() const { return 1000.0 * latencyBuffers * buffer / kRate; }
    double ReportedLatencyMs() const { return reportedLatencyMs.value_or(LatencyMs()); }
};

struct Measurement {
    std::vector<double> errors;  // clock minus heard, seconds, for every frame with music heard
    std::vector<double> times;   // real time of each
    std::vector<double> starts;  // real time of the start and of each resume
    long frames = 0;
};

// A mono float WAV whose frame i holds (i + 1) / 2^24, and its cue sheet "clock", under `folder`.
void WriteStampedTrack(const std::filesystem::path& folder, double seconds);

// Plays the stamped track in `resources` through the game's MusicManager and the real mixer on
// the null device, in simulated time, and compares the clock with what is heard every frame.
Measurement Measure(const ClockCase& clockCase, const std::filesystem::path& resources);

}  // namespace VelmoraClock
