#pragma once

#include <cstdint>
#include <memory>

#include "Velmora.Domain/UseCases/PlaySession/IPlaySession.h"
#include "Velmora.Domain/UseCases/PlaySession/IPlaySessionResult.h"

namespace Velmora {

// Starts plays and rewards cleared ones. Keeps no state: the current play and its outcome
// live in the play session repository.
class IPlaySessionUseCase {
public:
    virtual ~IPlaySessionUseCase() = default;
    // Loads the chart, computes the fever timing and the rank thresholds, and makes a new
    // current play with the user's selected character variant.
    virtual std::shared_ptr<IPlaySession> Create(std::int32_t mstMusicStageVariantId) = 0;
    // Once per cleared play: ranks it, grants experience and stars, records best results and
    // unlocks, with a single write of the save file.
    virtual std::shared_ptr<const IPlaySessionResult> FinishAndReward() = 0;
    // A new play of the current play's variant.
    virtual std::shared_ptr<IPlaySession> Retry() = 0;
};

}  // namespace Velmora
