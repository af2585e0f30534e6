#pragma once

#include <cstdint>
#include <string>

#include "Velmora.Domain/Entities/GameDifficulty.h"
#include "Velmora.Domain/Entities/IIdentifiable.h"

namespace Velmora {

// One difficulty of a music stage as the shipped master data describes it.
class IMstMusicStageVariant : public IIdentifiable {
public:
    virtual std::int32_t MstMusicStageId() const = 0;
    virtual GameDifficulty Difficulty() const = 0;
    virtual std::int32_t DifficultyLevel() const = 0;
    virtual const std::string& AudioAssetPath() const = 0;
    // Resource name of the chart below "Scores/".
    virtual const std::string& ScoreAssetPath() const = 0;
    virtual bool IsFeverExist() const = 0;
    virtual std::int32_t FeverChanceBeginBeatNumber() const = 0;
    virtual std::int32_t FeverChanceEndBeatNumber() const = 0;
    virtual std::int32_t FeverBeginBeatNumber() const = 0;
};

}  // namespace Velmora
