/*
 * Walks the chart as if every note were a Perfect and derives the rank thresholds from that total.
 */
#include "Velmora.Domain/Rules/ScoreCalculator.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Velmora.Domain/Rules/ComboFormula.h"
#include "Velmora.Domain/Rules/ScoreFormula.h"

namespace Velmora {

RatingBaseScore ScoreCalculator::GetRatingBaseScore(const IScore& musicScore, int feverBeatNumber) {
    std::vector<const INote*> notes;
    for (const ILane* lane : musicScore.Lanes()) {
        notes.insert(notes.end(), lane->TapKeyTriggers().begin(), lane->TapKeyTriggers().end());
    }
    // The combo runs across all lanes, so the notes must be in line order before they are counted;
    // lane by lane, the wrong notes would get the high combo steps and the fever.
    std::stable_sort(notes.begin(), notes.end(),
                     [](const INote* a, const INote* b) { return a->LineNum() < b->LineNum(); });

    const int feverLine = feverBeatNumber * 4;
    const int perfect = ScoreFormula::ResultToScore(NoteResult::Perfect);
    int all = 0;
    int combo = 0;
    for (const INote* note : notes) {
        ++combo;
        // A Perfect is 200 points, so the 30th note gives 220, or 440 from the fever line on.
        int value = ComboFormula::ComboScore(combo, perfect);
        if (note->LineNum() >= feverLine) {
            value *= 2;
        }
        all += value;
    }

    RatingBaseScore base;
    base.CRankScore = 0;
    // A total of 10,000 gives B 4,000, A 6,000, S 10,000 and SS 20,000.
    base.BRankScore = static_cast<int>(std::floor(static_cast<float>(all) * 0.4f));
    base.ARankScore = static_cast<int>(std::floor(static_cast<float>(all) * 0.6f));
    base.SRankScore = all;
    base.SSRankScore = all * 2;
    base.MaxScore = all * 3;
    return base;
}

}  // namespace Velmora
