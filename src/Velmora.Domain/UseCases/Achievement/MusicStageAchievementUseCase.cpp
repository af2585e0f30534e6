/*
 * Builds the record book by joining master data with the player's owned variants. For each master
 * stage it collects that stage's variants, sorts them by difficulty and fills in the results of
 * the matching owned variant. Star totals come straight from the experience helper.
 */
#include "Velmora.Domain/UseCases/Achievement/MusicStageAchievementUseCase.h"

#include <algorithm>
#include <utility>

#include "Velmora.Domain/Repositories/MusicStageRepositoryExtention.h"

namespace Velmora {

MusicStageAchievementUseCase::MusicStageAchievementUseCase(std::shared_ptr<IMusicStageRepository> musicStageRepository,
                                                           std::shared_ptr<const IMasterRepository> masterRepository,
                                                           std::shared_ptr<const IUserExpHelper> userExpHelper)
    : musicStageRepository(std::move(musicStageRepository)),
      masterRepository(std::move(masterRepository)),
      userExpHelper(std::move(userExpHelper)) {}

std::vector<MusicStageAchievementInfo> MusicStageAchievementUseCase::GetAchievementInfos() const {
    // Fetched once and searched again for each master variant below.
    const auto owned = musicStageRepository->GetStageVariants();
    std::vector<MusicStageAchievementInfo> infos;
    for (const auto& stage : masterRepository->MusicStages()) {
        MusicStageAchievementInfo info;
        info.Name = stage->Name();
        info.StageId = stage->Id();
        info.IsCompleted = MusicStageRepositoryExtention::IsCompleted(*musicStageRepository, stage->Id());
        info.IsLocked = MusicStageRepositoryExtention::IsLocked(*musicStageRepository, stage->Id());
        info.RequiredUserRank = stage->RequiredUserRank();

        // Shared pointers are gathered in a separate list, so sorting leaves the master list's
        // order alone.
        std::vector<std::shared_ptr<const IMstMusicStageVariant>> variants;
        for (const auto& mst : masterRepository->MusicStageVariants()) {
            if (mst->MstMusicStageId() == stage->Id()) {
                variants.push_back(mst);
            }
        }
        // Equal difficulties must keep master order: if A, B, C have B lowest and A equal to C,
        // the result is B, A, C.
        std::stable_sort(variants.begin(), variants.end(),
                         [](const auto& a, const auto& b) { return a->Difficulty() < b->Difficulty(); });
        for (const auto& mst : variants) {
            // Without an owned match the item keeps its defaults, rank F and zeros, and is still
            // added, so positions in Items stay aligned with the sorted variants.
            MusicStageAchievementInfoItem item;
            for (const auto& variant : owned) {
                if (variant->MstMusicStageVariantId() == mst->Id()) {
                    item.BestRank = variant->BestRank();
                    item.BestScore = variant->BestScore();
                    item.MaxCombo = variant->MaxCombo();
                    item.IsFullCombo = variant->IsFullComboAchieved();
                    item.AllFantastic = variant->AllFantastic();
                    // The first owned entry with this id wins; later ones are not looked at.
                    break;
                }
            }
            info.Items.push_back(item);
        }
        infos.push_back(std::move(info));
    }
    return infos;
}

std::int32_t MusicStageAchievementUseCase::GetTotalStarsCollected() const {
    // The collected stars are the user's current experience value, not a sum over the stages
    // listed above.
    return userExpHelper->CurrentUserExp();
}

std::int32_t MusicStageAchievementUseCase::TotalStarsAvailable() const {
    return userExpHelper->TotalExpAvailable();
}

}  // namespace Velmora
