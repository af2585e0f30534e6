#pragma once

#include <cstdint>
#include <string>

#include "Velmora.Domain/Entities/GameDifficulty.h"
#include "Velmora.Domain/Entities/ScoreRank.h"

namespace Velmora {

// One master music stage on the music select screen, with its state when the item was made.
struct MusicStageSelectItem {
    std::int32_t MstMusicStageId = 0;
    std::string Name;
    // The preview the screen plays.
    std::string AudioAssetPath;
    std::string ArtworkImagePath;
    std::int32_t RequiredUserRank = 0;
    bool Completed = false;
    bool IsLocked = true;
};

// One difficulty of a stage with the player's best results; zeros when it is not owned.
struct MusicStageVariantSelectItem {
    std::int32_t MstMusicStageId = 0;
    std::int32_t MstMusicStageVariantId = 0;
    GameDifficulty Difficulty = GameDifficulty::Normal;
    std::int32_t DifficultyLevel = 0;
    std::int32_t BestScore = 0;
    Velmora::ScoreRank BestRank = Velmora::ScoreRank::F;
    std::int32_t MaxCombo = 0;
    bool FullComboAchieved = false;
    bool AllFantastic = false;
};

}  // namespace Velmora
