/*
 * Holds the parts of a play's state that need more than a plain assignment: setting up the life
 * total, clamping life changes and tracking the longest combo.
 */
#include "Velmora.Domain/UseCases/PlaySession/PlaySession.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace Velmora {

PlaySession::PlaySession(std::int32_t mstMusicStageVariantId, std::int32_t mstCharacterVariantId,
                         Velmora::RatingBaseScore ratingBaseScore,
                         std::shared_ptr<const IMstPlayingPreset> playingPreset, std::int32_t startHitPoint,
                         Velmora::FeverTimeInfo feverTimeInfo)
    : mstMusicStageVariantId(mstMusicStageVariantId),
      mstCharacterVariantId(mstCharacterVariantId),
      ratingBaseScore(ratingBaseScore),
      playingPreset(std::move(playingPreset)),
      maxHitPoint(startHitPoint),
      hitPoint(startHitPoint),
      feverTimeInfo(feverTimeInfo) {}

void PlaySession::DecreaseHitPoint(std::int32_t value) {
    // Widened so that a huge heal or hit cannot overflow before the clamp.
    const std::int64_t next = static_cast<std::int64_t>(hitPoint) - value;
    // With 100 life at most and 90 left, a value of -30 gives 120 and is cut to 100; a value of 95
    // gives -5 and becomes 0. std::clamp needs maxHitPoint to be 0 or more.
    hitPoint = static_cast<std::int32_t>(std::clamp<std::int64_t>(next, 0, maxHitPoint));
}

void PlaySession::IncreaseCombo() {
    ++comboCount;
    maxComboCount = std::max(maxComboCount, comboCount);
}

}  // namespace Velmora
