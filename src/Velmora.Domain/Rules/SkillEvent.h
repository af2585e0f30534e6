#pragma once

namespace Velmora {

// The character's skill was triggered by a note in this lane.
struct SkillEvent {
    int LaneIndex = 0;

    bool operator==(const SkillEvent&) const = default;
};

}  // namespace Velmora
