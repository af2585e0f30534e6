#pragma once

#include "Velmora.Domain/Score/INoteGroup.h"
#include "Velmora.Presentation/Play/Input/InputPointer.h"

namespace Velmora::Presentation {

// A finger that holds a hit long note or slide: lifting or flicking it ends that group, and a
// slide follows it from lane to lane.
struct TouchResult {
    Presentation::InputPointer InputPointer;
    INoteGroup* Notes = nullptr;
    int LastLaneIndex = 0;  // the lane of the group's End

    // A slide moves across lanes; a straight long note stays on its lane.
    bool HoldsSlide() const {
        return Notes->WayPointCount() > 0 || Notes->Start().LaneIndex() != Notes->End().LaneIndex();
    }
};

}  // namespace Velmora::Presentation
