#pragma once

#include <memory>

#include "Velmora.Domain/Master/IMstMusicStage.h"

namespace Velmora {

// A stage that a play has just unlocked, for the result screen.
class IStageUnlockInfo {
public:
    virtual ~IStageUnlockInfo() = default;
    virtual std::shared_ptr<const IMstMusicStage> UnlockedStage() const = 0;
};

}  // namespace Velmora
