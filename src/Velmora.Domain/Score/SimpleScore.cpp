/*
 * Takes ownership of the chart's parts and builds the plain pointer lists through which callers
 * see lanes and groups.
 */
#include "Velmora.Domain/Score/SimpleScore.h"

namespace Velmora {

SimpleScore::SimpleScore(float bpm_, std::vector<std::unique_ptr<SimpleLane>> lanes,
                         std::vector<std::unique_ptr<NoteGroup>> longNotes,
                         std::vector<std::unique_ptr<BasicNote>> notes, LookUp lookUp)
    : bpm(bpm_),
      ownedNotes(std::move(notes)),
      ownedGroups(std::move(longNotes)),
      ownedLanes(std::move(lanes)),
      longNoteLookUp(std::move(lookUp)) {
    // Reads the members, since the parameters were moved from; the views keep the owners' order.
    for (const auto& lane : ownedLanes) {
        laneViews.push_back(lane.get());
    }
    for (const auto& group : ownedGroups) {
        groupViews.push_back(group.get());
    }
}

}  // namespace Velmora
