#pragma once

namespace Velmora {

// The combo raises the points of a judgement in steps; integer arithmetic, multiply first.
struct ComboFormula {
    static constexpr int ComboScore(int combo, int score) {
        if (combo < 30) {
            return score;
        }
        if (combo < 70) {
            return score * 11 / 10;
        }
        if (combo < 130) {
            return score * 12 / 10;
        }
        if (combo < 250) {
            return score * 13 / 10;
        }
        return score * 3 / 2;
    }

    static constexpr float ComboScoreRate(int combo) {
        if (combo < 30) {
            return 1.0f;
        }
        if (combo < 70) {
            return 1.1f;
        }
        if (combo < 130) {
            return 1.2f;
        }
        if (combo < 250) {
            return 1.3f;
        }
        return 1.5f;
    }
};

}  // namespace Velmora
