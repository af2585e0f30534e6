#pragma once

#include <cstdint>

#include "Velmora.Domain/Entities/IIdentifiable.h"

namespace Velmora {

// A music stage the player has unlocked.
class IMusicStage : public IIdentifiable {
public:
    virtual std::int32_t MstMusicStageId() const = 0;
};

}  // namespace Velmora
