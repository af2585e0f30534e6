#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Velmora.Domain/Entities/ScoreRank.h"

namespace Velmora {

// The best results on one difficulty; its place in the stage's list tells which.
struct MusicStageAchievementInfoItem {
    Velmora::ScoreRank BestRank = Velmora::ScoreRank::F;
    std::int32_t BestScore = 0;
    std::int32_t MaxCombo = 0;
    bool IsFullCombo = false;
    bool AllFantastic = false;
};

// One stage of the record book.
struct MusicStageAchievementInfo {
    std::string Name;
    std::int32_t StageId = 0;
    bool IsCompleted = false;
    bool IsLocked = true;
    std::int32_t RequiredUserRank = 0;
    // By difficulty, Normal first; equal difficulties keep master order.
    std::vector<MusicStageAchievementInfoItem> Items;
};

}  // namespace Velmora
