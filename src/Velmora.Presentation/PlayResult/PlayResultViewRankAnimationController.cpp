/*
 * Works out up front which of the five ranks a score reaches and which of those are new, so that
 * the sequence only has to ask.
 */
#include "Velmora.Presentation/PlayResult/PlayResultViewRankAnimationController.h"

namespace Velmora::Presentation {

PlayResultViewRankAnimationController::PlayResultViewRankAnimationController(PlayResultView* view,
                                                                             const RatingBaseScore& ratingBaseScore,
                                                                             int score, int previousRank,
                                                                             int startUserExp, int startCharaExp)
    : view_(view), ratingBaseScore_(ratingBaseScore), startUserExp_(startUserExp), startCharaExp_(startCharaExp) {
    for (int k = 1; k <= 5; ++k) {
        // Reaching a threshold exactly is enough.
        achieved_[Index(k)] = score >= Threshold(k);
        // With previous rank 2 and a score that reaches rank 4, ranks 1 to 4 are achieved but only
        // 3 and 4 are new.
        new_[Index(k)] = achieved_[Index(k)] && previousRank < k;
    }
}

int PlayResultViewRankAnimationController::Threshold(int k) const {
    switch (k) {
        case 1:
            return ratingBaseScore_.CRankScore;
        case 2:
            return ratingBaseScore_.BRankScore;
        case 3:
            return ratingBaseScore_.ARankScore;
        case 4:
            return ratingBaseScore_.SRankScore;
        // Stands for rank 5, and any other number outside 1 to 4 gets this threshold too.
        default:
            return ratingBaseScore_.SSRankScore;
    }
}

}  // namespace Velmora::Presentation
