#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Velmora.Domain/Rules/FeverTimeInfo.h"
#include "Velmora.Domain/Rules/RatingBaseScore.h"
#include "Velmora.Domain/UseCases/PlaySession/IPlaySession.h"
#include "Velmora.Domain/UseCases/PlaySession/IPlaySessionResult.h"
#include "Velmora.Domain/UseCases/PlaySession/PlaySessionResultUnlocks.h"

namespace Velmora {

// The current play and what it left behind, in memory only: nothing of it is saved.
class IPlaySessionRepository {
public:
    virtual ~IPlaySessionRepository() = default;
    // Empty before the first Create.
    virtual std::shared_ptr<IPlaySession> Current() const = 0;
    // Empty until PutResult for the current play.
    virtual std::shared_ptr<const IPlaySessionResult> CurrentResult() const = 0;
    virtual const std::vector<PlaySessionResultUnlockedMusicStage>& UnlockedMusicStages() const = 0;
    virtual const std::vector<PlaySessionResultUnlockedCharacterVariant>& UnlockedCharacterVariants() const = 0;
    virtual bool UnitComplete() const = 0;

    // A new current play with the character variant's playing preset and full life; the
    // previous result and unlocks are dropped.
    virtual std::shared_ptr<IPlaySession> Create(std::int32_t mstMusicStageVariantId,
                                                 std::int32_t mstCharacterVariantId, const FeverTimeInfo& feverTime,
                                                 const RatingBaseScore& baseScore) = 0;
    virtual void PutResult(std::shared_ptr<const IPlaySessionResult> result,
                           std::vector<PlaySessionResultUnlockedMusicStage> unlockedMusicStages,
                           std::vector<PlaySessionResultUnlockedCharacterVariant> unlockedCharacterVariants,
                           bool unitComplete) = 0;
};

}  // namespace Velmora
