#pragma once

#include <cstdint>

#include "Velmora.Domain/Entities/IIdentifiable.h"
#include "Velmora.Domain/Entities/ScoreRank.h"

namespace Velmora {

// The play modifiers a character variant brings into a play.
class IMstPlayingPreset : public IIdentifiable {
public:
    // Life restored when a skill note is judged Good or better.
    virtual std::int32_t HpRecovery() const = 0;
    // Factor on the points of a Perfect.
    virtual std::int32_t PerfectBonus() const = 0;
    // The potential shown for the variant on the selection and unlock screens.
    virtual ScoreRank AssumedScoreRank() const = 0;
};

}  // namespace Velmora
