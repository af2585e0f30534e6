#pragma once

#include <memory>
#include <vector>

#include "Velmora.Domain/Score/SimpleScore.h"

namespace Velmora::Presentation::Testing {

// One note of a test group: its lane, its exact time and its chart line (its view group).
struct GroupNote {
    int lane = 0;
    float time = 0.0f;
    int line = 0;
};

// A chart whose note groups are these, in this order: one note is a tap, more a long note or a
// slide. Every note is among its lane's notes, so links find their lines; the Bad window is 0.1 s.
inline std::shared_ptr<IScore> MakeGroupChart(const std::vector<std::vector<GroupNote>>& groupNotes) {
    PlayerScoreWindow window;
    window.BadTime = 0.1f;
    std::vector<std::unique_ptr<BasicNote>> notes;
    std::vector<std::unique_ptr<NoteGroup>> groups;
    std::vector<std::vector<INote*>> perLane(6);
    IScore::LookUp lookUp;
    for (const auto& group : groupNotes) {
        std::vector<INote*> inGroup;
        for (const GroupNote& n : group) {
            notes.push_back(std::make_unique<BasicNote>(n.time, window));
            notes.back()->SetLaneIndex(n.lane);
            notes.back()->SetLineNum(n.line);
            notes.back()->SetViewGroup(n.line);
            inGroup.push_back(notes.back().get());
            perLane[static_cast<std::size_t>(n.lane)].push_back(notes.back().get());
        }
        groups.push_back(std::make_unique<NoteGroup>(inGroup));
        for (INote* note : inGroup) lookUp[note] = groups.back().get();
    }
    std::vector<std::unique_ptr<SimpleLane>> lanes;
    for (auto& laneNotes : perLane) {
        lanes.push_back(std::make_unique<SimpleLane>());
        lanes.back()->SetTapKeyTriggers(std::move(laneNotes));
    }
    return std::make_shared<SimpleScore>(120.0f, std::move(lanes), std::move(groups), std::move(notes),
                                         std::move(lookUp));
}

}  // namespace Velmora::Presentation::Testing
