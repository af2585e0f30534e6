/*
 * Measures the player's progress in stars, where a difficulty's best rank counts as that many
 * stars, and works out the highest total that the master data allows.
 */
#include "Velmora.Domain/UseCases/PlaySession/UserExpHelper.h"

#include <set>
#include <utility>

#include "Velmora.Domain/Entities/SaturatingAdd.h"

namespace Velmora {

UserExpHelper::UserExpHelper(std::shared_ptr<const IMasterRepository> masterRepository,
                             std::shared_ptr<IMusicStageRepository> musicStageRepository)
    : masterRepository(std::move(masterRepository)), musicStageRepository(std::move(musicStageRepository)) {}

// Takes every master difficulty at rank SS, so the numeric value of that enumerator sets the
// ceiling: renumbering ScoreRank would change both totals.
std::int32_t UserExpHelper::TotalExpAvailable() const {
    return static_cast<std::int32_t>(masterRepository->MusicStageVariants().size()) *
           static_cast<std::int32_t>(ScoreRank::SS);
}

std::int32_t UserExpHelper::CurrentUserExp() const {
    std::int32_t stars = 0;
    std::set<std::int32_t> counted;
    for (const auto& variant : musicStageRepository->GetStageVariants()) {
        // A difficulty listed twice counts once, by its first record: the one a play updates.
        if (counted.insert(variant->MstMusicStageVariantId()).second) {
            // insert reports true only for a new id, so difficulty 7 listed with ranks 2 and 4
            // adds 2.
            stars = SaturatingAdd(stars, static_cast<std::int32_t>(variant->BestRank()));
        }
    }
    return stars;
}

}  // namespace Velmora
