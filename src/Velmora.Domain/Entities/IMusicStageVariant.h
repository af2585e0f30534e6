#pragma once

#include <cstdint>

#include "Velmora.Domain/Entities/GameDifficulty.h"
#include "Velmora.Domain/Entities/IIdentifiable.h"
#include "Velmora.Domain/Entities/ScoreRank.h"

namespace Velmora {

// One difficulty of an unlocked stage with the player's best results on it. Best results only
// ever rise: the update operations ignore a worse play.
class IMusicStageVariant : public IIdentifiable {
public:
    virtual std::int32_t MstMusicStageId() const = 0;
    virtual std::int32_t MstMusicStageVariantId() const = 0;
    virtual ScoreRank BestRank() const = 0;
    virtual std::int32_t BestScore() const = 0;
    virtual std::int32_t MaxCombo() const = 0;
    virtual bool IsFullComboAchieved() const = 0;
    virtual GameDifficulty Difficulty() const = 0;
    virtual bool Completed() const = 0;
    virtual bool AllFantastic() const = 0;
    virtual void UpdateBestRank(ScoreRank rank) = 0;
    virtual void UpdateBestScore(std::int32_t score) = 0;
    virtual void UpdateMaxCombo(std::int32_t combo) = 0;
    virtual void FullComboAchieved(bool allFantastic) = 0;
};

}  // namespace Velmora
