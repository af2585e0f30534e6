#pragma once

namespace Velmora {

// One press or release of a lane at a music time.
struct LaneInput {
    int id = 0;
    float time = 0.0f;
};

// A press that moved from lane id to NewLane.
struct LaneTransferInput : LaneInput {
    int NewLane = 0;
};

}  // namespace Velmora
