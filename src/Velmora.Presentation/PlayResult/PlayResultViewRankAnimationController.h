#pragma once

#include <array>

#include "Velmora.Domain/Rules/RatingBaseScore.h"

namespace Velmora::Presentation {

class PlayResultView;

// Which ranks a play reached and which of them are new over the variant's previous best, and
// the stars and experience they are worth. Rank k counts from C: 1 C, 2 B, 3 A, 4 S, 5 SS.
class PlayResultViewRankAnimationController {
public:
    PlayResultViewRankAnimationController(PlayResultView* view, const RatingBaseScore& ratingBaseScore, int score,
                                          int previousRank, int startUserExp, int startCharaExp);

    bool Achieved(int k) const { return achieved_[Index(k)]; }
    bool New(int k) const { return new_[Index(k)]; }
    // The score rank k needs.
    int Threshold(int k) const;
    int StartUserExp() const { return startUserExp_; }
    int StartCharaExp() const { return startCharaExp_; }
    PlayResultView* View() const { return view_; }

private:
    static std::size_t Index(int k) { return static_cast<std::size_t>(k - 1); }

    PlayResultView* view_;
    RatingBaseScore ratingBaseScore_;
    std::array<bool, 5> achieved_{};
    std::array<bool, 5> new_{};
    int startUserExp_;
    int startCharaExp_;
};

}  // namespace Velmora::Presentation
