#pragma once

#include <string>
#include <vector>

#include "Velmora.Data/Score/MusicDTO.h"

namespace Content::Check {

// A chart file as the checker reads it: every note with the time the game gives it and the
// place in the file it comes from, grouped as the game groups them (a head and its follow-ups).
struct ChartNote {
    float time = 0.0f;  // music time in seconds, computed as the chart translator does
    double beat = 0.0;  // "num" / "LPB", for people
    int lane = 0;
    int direction = 0;
    int attributes = 0;
    int line = 0;  // "num"
    int lpb = 0;
    int group = 0;         // index into ChartView::groups
    int indexInGroup = 0;  // 0 for the head
    std::string place;     // "notes[3]" or "notes[3].notes[1]"
};

struct ChartGroup {
    std::vector<int> notes;      // indices into ChartView::notes, head first
    bool emptyLongNote = false;  // a type-2 head whose "notes" are empty: played as a single note
};

struct ChartView {
    float bpm = 0.0f;
    float offsetSeconds = 0.0f;
    int lanes = 0;
    std::vector<ChartNote> notes;  // in file order: each head, then its follow-ups
    std::vector<ChartGroup> groups;

    const ChartNote& Head(const ChartGroup& group) const { return notes[group.notes.front()]; }
    const ChartNote& End(const ChartGroup& group) const { return notes[group.notes.back()]; }
    bool IsEnd(const ChartNote& note) const {
        return groups[note.group].notes.size() > 1 && groups[note.group].notes.back() == IndexOf(note);
    }
    int IndexOf(const ChartNote& note) const { return static_cast<int>(&note - notes.data()); }
    // "notes[3] (beat 16, lane 3)"
    std::string Where(const ChartNote& note) const;
    float SecondsPerBeat() const { return 60.0f / bpm; }
};

ChartView MakeChartView(const Velmora::Data::MusicDTO::EditData& data);

}  // namespace Content::Check
