/*
 * Answers both questions by scanning the repository's owned stages and owned difficulties for a
 * master id.
 */
#include "Velmora.Domain/Repositories/MusicStageRepositoryExtention.h"

#include <algorithm>

namespace Velmora {

bool MusicStageRepositoryExtention::IsLocked(IMusicStageRepository& repository, std::int32_t mstMusicStageId) {
    const auto stages = repository.GetStages();
    return std::none_of(stages.begin(), stages.end(),
                        [&](const auto& stage) { return stage->MstMusicStageId() == mstMusicStageId; });
}

bool MusicStageRepositoryExtention::IsCompleted(IMusicStageRepository& repository, std::int32_t mstMusicStageId) {
    // Checked first because all_of is true when nothing matches: without it, a stage the player
    // does not own would count as completed.
    if (IsLocked(repository, mstMusicStageId)) {
        return false;
    }
    const auto variants = repository.GetStageVariants();
    return std::all_of(variants.begin(), variants.end(), [&](const auto& variant) {
        return variant->MstMusicStageId() != mstMusicStageId || variant->Completed();
    });
}

}  // namespace Velmora
