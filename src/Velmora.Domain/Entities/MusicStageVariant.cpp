/*
 * Merges a play's results into the stored bests, each value on its own, so the bests may come from
 * different plays.
 */
#include "Velmora.Domain/Entities/MusicStageVariant.h"

namespace Velmora {

void MusicStageVariant::UpdateBestRank(ScoreRank rank) {
    if (rank > bestRank) {
        bestRank = rank;
    }
}

void MusicStageVariant::UpdateBestScore(std::int32_t score) {
    if (score > bestScore) {
        bestScore = score;
    }
}

void MusicStageVariant::UpdateMaxCombo(std::int32_t combo) {
    if (combo > maxCombo) {
        maxCombo = combo;
    }
}

void MusicStageVariant::FullComboAchieved(bool allFantasticPlay) {
    isFullComboAchieved = true;
    // Once true it stays true, even when a later full combo passes false.
    allFantastic = allFantastic || allFantasticPlay;
}

}  // namespace Velmora
