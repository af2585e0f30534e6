/*
 * Builds an in-memory chart from a plain list of planned notes, giving each note a lane, a line
 * number, a group of its own and an entry in the lookup from note to group.
 */
#pragma once

#include <memory>
#include <vector>

#include "Velmora.Domain/Score/SimpleScore.h"

namespace Velmora::Testing {

struct PlannedNote {
    int lane;
    int lineNum;
    float exactTime;
};

// A chart of single notes, each its own group.
inline std::shared_ptr<IScore> SingleNoteChart(float bpm, int laneCount, const std::vector<PlannedNote>& planned) {
    // The lanes, groups and lookup hold raw pointers to these notes. Each note has its own heap
    // allocation, so the pointers stay valid while the vector grows.
    std::vector<std::unique_ptr<BasicNote>> notes;
    std::vector<std::vector<INote*>> laneNotes(static_cast<std::size_t>(laneCount));
    std::vector<std::unique_ptr<NoteGroup>> groups;
    IScore::LookUp lookUp;
    for (const PlannedNote& note : planned) {
        notes.push_back(std::make_unique<BasicNote>(note.exactTime, PlayerScoreWindow{}));
        notes.back()->SetLaneIndex(note.lane);
        notes.back()->SetLineNum(note.lineNum);
        // The lane must lie in 0 to laneCount - 1; the index is not checked.
        laneNotes[static_cast<std::size_t>(note.lane)].push_back(notes.back().get());
        groups.push_back(std::make_unique<NoteGroup>(std::vector<INote*>{notes.back().get()}));
        lookUp[notes.back().get()] = groups.back().get();
    }
    std::vector<std::unique_ptr<SimpleLane>> lanes;
    for (auto& list : laneNotes) {
        lanes.push_back(std::make_unique<SimpleLane>());
        lanes.back()->SetTapKeyTriggers(std::move(list));
    }
    return std::make_shared<SimpleScore>(bpm, std::move(lanes), std::move(groups), std::move(notes), std::move(lookUp));
}

}  // namespace Velmora::Testing
