/*
 * Holds a loaded chart and hands it out through the IScore interface. Ownership sits in three
 * lists of unique pointers, while the accessors return parallel lists of interface pointers filled
 * once by the constructor.
 */
#pragma once

#include <memory>
#include <vector>

#include "Velmora.Domain/Score/BasicNote.h"
#include "Velmora.Domain/Score/IScore.h"
#include "Velmora.Domain/Score/NoteGroup.h"
#include "Velmora.Domain/Score/SimpleLane.h"

namespace Velmora {

// The chart owns its notes, lanes and groups; lanes, groups and the lookup only point at notes.
class SimpleScore final : public IScore {
public:
    SimpleScore(float bpm, std::vector<std::unique_ptr<SimpleLane>> lanes,
                std::vector<std::unique_ptr<NoteGroup>> longNotes, std::vector<std::unique_ptr<BasicNote>> notes,
                LookUp longNoteLookUp);
    // The views hold raw addresses of this score's own lanes and groups, so a copy of them would
    // point into another score.
    SimpleScore(const SimpleScore&) = delete;
    SimpleScore& operator=(const SimpleScore&) = delete;

    float BPM() const override { return bpm; }
    const std::vector<ILane*>& Lanes() const override { return laneViews; }
    const std::vector<INoteGroup*>& LongNotes() const override { return groupViews; }
    const LookUp& LongNoteLookUp() const override { return longNoteLookUp; }

private:
    float bpm;
    // Declared before groups and lanes: members are destroyed in reverse, so the notes outlive
    // what points at them.
    std::vector<std::unique_ptr<BasicNote>> ownedNotes;
    std::vector<std::unique_ptr<NoteGroup>> ownedGroups;
    std::vector<std::unique_ptr<SimpleLane>> ownedLanes;
    std::vector<ILane*> laneViews;
    std::vector<INoteGroup*> groupViews;
    LookUp longNoteLookUp;
};

}  // namespace Velmora
