#pragma once

#include "Velmora.Domain/Rules/RatingBaseScore.h"
#include "Velmora.Domain/Score/IScore.h"

namespace Velmora {

struct ScoreCalculator {
    // Thresholds from the score of an all-Perfect play with no bonus and a triggered fever,
    // whether or not the variant has a fever.
    static RatingBaseScore GetRatingBaseScore(const IScore& musicScore, int feverBeatNumber);
};

}  // namespace Velmora
