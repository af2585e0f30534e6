/*
 * Hands a master stage on by shared pointer, sharing ownership with the other holders; null is
 * passed through unchecked.
 */
#pragma once

#include <utility>

#include "Velmora.Domain/Entities/IStageUnlockInfo.h"

namespace Velmora {

class StageUnlockInfo final : public IStageUnlockInfo {
public:
    explicit StageUnlockInfo(std::shared_ptr<const IMstMusicStage> stage) : stage(std::move(stage)) {}
    std::shared_ptr<const IMstMusicStage> UnlockedStage() const override { return stage; }

private:
    std::shared_ptr<const IMstMusicStage> stage;
};

}  // namespace Velmora
