#pragma once

#include <string>
#include <vector>

namespace Platform {
class ResourceFolder;
}

namespace Content {

// What the accent layer needs of a chart: where the notes lie, in beats of the music.
struct ChartNote {
    double beat = 0.0;
    int lane = 0;
    double endBeat = 0.0;  // the last follow-up of a long note or slide; = beat for a single note
};

struct ChartNotes {
    double bpm = 0.0;
    double offsetSeconds = 0.0;  // the chart's own offset: its line 0 lies this far into the music
    int lanes = 0;
    std::vector<ChartNote> notes;  // sorted by beat
    double LastBeat() const;
};

// Reads "Scores/<name>". Throws std::runtime_error naming the chart when it is missing or malformed.
ChartNotes LoadChartNotes(const Platform::ResourceFolder& resources, const std::string& name);

}  // namespace Content
