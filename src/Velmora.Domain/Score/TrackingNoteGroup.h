#pragma once

#include <memory>

#include "Velmora.Domain/Score/INoteGroup.h"

namespace Velmora {

// The runner's handle on a group it follows or holds. Holders are separate objects: two
// holders of one group stand for the same group, yet removing one from a list leaves the other.
// The runner makes them in a TrackingNoteGroupPool, from storage made with the chart.
struct TrackingNoteGroup {
    INoteGroup* Notes = nullptr;

    bool SameGroupAs(const TrackingNoteGroup& other) const { return Notes == other.Notes; }
};

using TrackingNoteGroupPtr = std::shared_ptr<TrackingNoteGroup>;

}  // namespace Velmora
