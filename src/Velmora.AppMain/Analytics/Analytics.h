#pragma once

#include <memory>

#include "Platform/Services/AnalyticsService.h"
#include "Velmora.Domain/Analytics/IAnalytics.h"
#include "Velmora.Domain/Repositories/IPreferenceRepository.h"

namespace Velmora::AppMain {

// The game's events in the form the analytics service records them: ids and flags as text,
// score, rank and combo as integers.
class Analytics final : public IAnalytics {
public:
    Analytics(std::shared_ptr<Platform::AnalyticsService> service,
              std::shared_ptr<const IPreferenceRepository> repository);

    // Carries the stored language, not the device's.
    void LogTapQMBanner() override;
    void LogPlayStage(std::int32_t mstMusicStageVariantId, std::int32_t mstCharacterVariantId, bool isRetry) override;
    void LogClearStage(std::int32_t mstMusicStageVariantId, std::int32_t score, std::int32_t scoreRank,
                       std::int32_t maxCombo) override;
    void LogUnlockCharacterVariant(std::int32_t mstCharacterVariantId) override;
    void LogUnlockMusicStage(std::int32_t mstMusicStageId) override;

private:
    std::shared_ptr<Platform::AnalyticsService> service;
    std::shared_ptr<const IPreferenceRepository> repository;
};

}  // namespace Velmora::AppMain
