#pragma once

#include "Velmora.Domain/Analytics/IAnalytics.h"

namespace Velmora {

// For builds and tests that want no analytics at all.
class MockAnalytics final : public IAnalytics {
public:
    void LogTapQMBanner() override {}
    void LogPlayStage(std::int32_t, std::int32_t, bool) override {}
    void LogClearStage(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override {}
    void LogUnlockCharacterVariant(std::int32_t) override {}
    void LogUnlockMusicStage(std::int32_t) override {}
};

}  // namespace Velmora
