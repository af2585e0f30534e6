/*
 * Ranks a score by testing the thresholds from the highest down, so the first one reached decides
 * and the order of the tests matters.
 */
#pragma once

#include "Velmora.Domain/Entities/ScoreRank.h"
#include "Velmora.Domain/Rules/RatingBaseScore.h"

namespace Velmora {

struct StarFomula {
    // With a C threshold of 0 no play ranks below C.
    static constexpr ScoreRank StarCount(int score, const RatingBaseScore& baseScore) {
        if (score >= baseScore.SSRankScore) {
            return ScoreRank::SS;
        }
        if (score >= baseScore.SRankScore) {
            return ScoreRank::S;
        }
        // Bounds are inclusive: with A at 6,000 and S at 10,000, a score of 6,000 is an A and
        // 5,999 falls through to B.
        if (score >= baseScore.ARankScore) {
            return ScoreRank::A;
        }
        if (score >= baseScore.BRankScore) {
            return ScoreRank::B;
        }
        if (score >= baseScore.CRankScore) {
            return ScoreRank::C;
        }
        return ScoreRank::F;
    }
};

}  // namespace Velmora
