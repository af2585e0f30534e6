#pragma once

#include "Velmora.Domain/Score/NoteResult.h"

namespace Velmora {

struct ScoreFormula {
    // Bad 50, Good 100, Great 150, Perfect 200; nothing for None and Miss.
    static constexpr int ResultToScore(NoteResult result) {
        if (result < NoteResult::Bad) {
            return 0;
        }
        return (static_cast<int>(result) - 2) * 50 + 50;
    }
};

}  // namespace Velmora
