#pragma once

#include <cstdint>
#include <memory>

#include "Velmora.Domain/Master/IMstPlayingPreset.h"
#include "Velmora.Domain/Rules/FeverTimeInfo.h"
#include "Velmora.Domain/Rules/RatingBaseScore.h"

namespace Velmora {

// The state of one play, in memory only. The rhythm engine changes the counters as judgements
// come in; the play session use case reads them when the stage is cleared.
class IPlaySession {
public:
    virtual ~IPlaySession() = default;
    virtual std::int32_t MstMusicStageVariantId() const = 0;
    virtual std::int32_t MstCharacterVariantId() const = 0;
    virtual std::int32_t MaxHitPoint() const = 0;
    virtual std::int32_t FeverRequiredCombo() const = 0;
    virtual std::int32_t HitPoint() const = 0;
    virtual std::int32_t Score() const = 0;
    virtual std::int32_t ComboCount() const = 0;
    virtual std::int32_t MaxComboCount() const = 0;
    virtual std::int32_t FeverCombo() const = 0;
    virtual const Velmora::FeverTimeInfo& FeverTimeInfo() const = 0;
    virtual const std::shared_ptr<const IMstPlayingPreset>& PlayingPreset() const = 0;
    virtual const Velmora::RatingBaseScore& RatingBaseScore() const = 0;
    virtual bool IsFeverChance() const = 0;
    virtual bool IsFeverTriggerd() const = 0;
    virtual bool IsFever() const = 0;
    virtual bool IsGameOver() const = 0;

    // A negative value heals; life stays within 0 … MaxHitPoint.
    virtual void DecreaseHitPoint(std::int32_t value) = 0;
    virtual void IncreaseScore(std::int32_t value) = 0;
    virtual void IncreaseCombo() = 0;
    virtual void IncreaseFeverCombo() = 0;
    virtual void ResetCombo() = 0;
    virtual void ResetScore() = 0;
    virtual void ResetFeverCombo() = 0;
    virtual void UpdateFeverChance(bool enable) = 0;
    virtual void UpdateFever(bool enable) = 0;
};

}  // namespace Velmora
