#pragma once

#include "Velmora.Domain/Score/ScoreResult.h"

namespace Velmora {

// One judgement of a frame and the points it earned (0 for None and Miss).
struct TickResult {
    Velmora::ScoreResult ScoreResult;
    int Score = 0;

    bool operator==(const TickResult&) const = default;
};

}  // namespace Velmora
