#pragma once

#include <glm/vec2.hpp>

#include "Velmora.Presentation/Play/Input/LaneList.h"

namespace Velmora::Presentation {

// One finger (or key, or controller button) on one lane. `Time` is the frame loop's clock at the
// event, so the presenter can judge it at the music time of that moment.
struct InputPointer {
    InputPointer() = default;
    InputPointer(int id, int laneIndex, glm::vec2 screenPosition = {}, LaneList neighborLanes = {}, double time = 0.0)
        : Id(id < 0 ? 0 : id),
          LaneIndex(laneIndex),
          ScreenPosition(screenPosition),
          NeighborLanes(neighborLanes),
          Time(time) {}

    int Id = 0;  // the touch's pointer id (the mouse's -1 taken as 0), a key's code
    int LaneIndex = 0;
    glm::vec2 ScreenPosition{0.0f};
    LaneList NeighborLanes;
    double Time = 0.0;
};

// Lanes 0 to 2 and 3 to 5 are the two halves of the field.
inline bool SameHalf(int a, int b) {
    return (a < 3) == (b < 3);
}

}  // namespace Velmora::Presentation
