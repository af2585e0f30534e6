#pragma once

#include <cstdint>

namespace Velmora {

// The few events the game reports. Calls never fail towards the game.
class IAnalytics {
public:
    virtual ~IAnalytics() = default;
    virtual void LogTapQMBanner() = 0;
    virtual void LogPlayStage(std::int32_t mstMusicStageVariantId, std::int32_t mstCharacterVariantId,
                              bool isRetry) = 0;
    virtual void LogClearStage(std::int32_t mstMusicStageVariantId, std::int32_t score, std::int32_t scoreRank,
                               std::int32_t maxCombo) = 0;
    virtual void LogUnlockCharacterVariant(std::int32_t mstCharacterVariantId) = 0;
    virtual void LogUnlockMusicStage(std::int32_t mstMusicStageId) = 0;
};

}  // namespace Velmora
