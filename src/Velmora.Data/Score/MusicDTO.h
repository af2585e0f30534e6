#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Velmora::Data::MusicDTO {

// One note object of a chart file, under the member names the chart editor writes.
struct Note {
    int LPB = 0;    // lines per beat: the grid "num" counts on
    int num = 0;    // line number on that grid, from line 0 at the start of the music
    int block = 0;  // lane, 0-based
    int type = 0;   // 2: head of a long note or slide, whose "notes" follow it
    std::optional<int> attributes;
    std::optional<int> direction;
    // Only read on a top-level note of type 2; follow-up notes carry none.
    std::optional<std::vector<Note>> notes;
};

// A chart file: one tempo and one offset for the whole chart.
struct EditData {
    std::string name;
    int maxBlock = 0;  // number of lanes
    float BPM = 0.0f;
    int offset = 0;  // samples at 44,100 per second, added to every note time
    std::vector<Note> notes;
};

}  // namespace Velmora::Data::MusicDTO
