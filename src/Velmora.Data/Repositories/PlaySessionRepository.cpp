/*
 * Keeps the current play and its outcome in memory. Create resolves the character variant, then
 * the preset it names, builds the session and clears the last outcome; PutResult later fills in
 * the outcome of that play.
 */
#include "Velmora.Data/Repositories/PlaySessionRepository.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "Velmora.Domain/GameConst.h"
#include "Velmora.Domain/UseCases/PlaySession/PlaySession.h"

namespace Velmora::Data {

PlaySessionRepository::PlaySessionRepository(std::shared_ptr<const IMasterRepository> masterRepository)
    : masterRepository(std::move(masterRepository)) {}

std::shared_ptr<IPlaySession> PlaySessionRepository::Create(std::int32_t mstMusicStageVariantId,
                                                            std::int32_t mstCharacterVariantId,
                                                            const FeverTimeInfo& feverTime,
                                                            const RatingBaseScore& baseScore) {
    const auto variant = FirstWithId(masterRepository->CharacterVariants(), mstCharacterVariantId);
    if (!variant) {
        throw std::runtime_error("character variant not found : " + std::to_string(mstCharacterVariantId));
    }
    // The preset is reached through the variant: variant 12 with playingPresetId 4 plays with
    // preset 4.
    auto preset = FirstWithId(masterRepository->PlayingPresets(), variant->PlayingPresetId());
    if (!preset) {
        throw std::runtime_error("playing preset not found : " + std::to_string(variant->PlayingPresetId()));
    }
    // No member changes before this assignment, which is what keeps the earlier play and its
    // result intact when a lookup throws.
    current = std::make_shared<PlaySession>(mstMusicStageVariantId, mstCharacterVariantId, baseScore, std::move(preset),
                                            GameConst::PlayerStartHitPoint, feverTime);
    // The old outcome must go with the old play, or the new one would appear finished, with
    // unlocks it did not earn.
    currentResult.reset();
    unlockedMusicStages.clear();
    unlockedCharacterVariants.clear();
    unitComplete = false;
    return current;
}

void PlaySessionRepository::PutResult(std::shared_ptr<const IPlaySessionResult> result,
                                      std::vector<PlaySessionResultUnlockedMusicStage> stages,
                                      std::vector<PlaySessionResultUnlockedCharacterVariant> variants, bool complete) {
    // Replaces the whole outcome, so unlocks from an earlier call are not added up. The session in
    // current stays available beside its result.
    currentResult = std::move(result);
    unlockedMusicStages = std::move(stages);
    unlockedCharacterVariants = std::move(variants);
    unitComplete = complete;
}

}  // namespace Velmora::Data
