#pragma once

namespace Velmora {

// The score a play must reach for each rank, and the greatest score the rules count with.
struct RatingBaseScore {
    int CRankScore = 0;
    int BRankScore = 0;
    int ARankScore = 0;
    int SRankScore = 0;
    int SSRankScore = 0;
    int MaxScore = 0;

    bool operator==(const RatingBaseScore&) const = default;
};

}  // namespace Velmora
