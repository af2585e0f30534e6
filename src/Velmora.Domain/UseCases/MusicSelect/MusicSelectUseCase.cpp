/*
 * Builds the music select screen's items by joining master data with the player's stage records.
 * Master data decides which stages and difficulties appear and in what order; the records only
 * fill in progress. MakeVariantItem does the join for single difficulties, so the list and the
 * default selection show the same values for a variant. Nothing is written or cached, so the items
 * go stale once the records change.
 */
#include "Velmora.Domain/UseCases/MusicSelect/MusicSelectUseCase.h"

#include <stdexcept>
#include <utility>

#include "Velmora.Domain/Repositories/MusicStageRepositoryExtention.h"

namespace Velmora {

MusicSelectUseCase::MusicSelectUseCase(std::shared_ptr<const IMasterRepository> masterRepository,
                                       std::shared_ptr<IMusicStageRepository> musicStageRepository,
                                       std::shared_ptr<const IPlaySessionRepository> playSessionRepository)
    : masterRepository(std::move(masterRepository)),
      musicStageRepository(std::move(musicStageRepository)),
      playSessionRepository(std::move(playSessionRepository)) {}

std::vector<MusicStageSelectItem> MusicSelectUseCase::GetMusicStageSelectItems() const {
    std::vector<MusicStageSelectItem> items;
    for (const auto& stage : masterRepository->MusicStages()) {
        MusicStageSelectItem item;
        item.MstMusicStageId = stage->Id();
        item.Name = stage->Name();
        item.AudioAssetPath = stage->PreviewAudioAssetPath();
        item.ArtworkImagePath = stage->ArtworkPath();
        item.RequiredUserRank = stage->RequiredUserRank();
        // Completion and lock state are worked out from the player's repository for each stage;
        // RequiredUserRank is only copied and not evaluated here.
        item.Completed = MusicStageRepositoryExtention::IsCompleted(*musicStageRepository, stage->Id());
        item.IsLocked = MusicStageRepositoryExtention::IsLocked(*musicStageRepository, stage->Id());
        items.push_back(std::move(item));
    }
    return items;
}

// Expects the full list of owned variants and finds the matching one itself.
MusicStageVariantSelectItem MusicSelectUseCase::MakeVariantItem(
    const IMstMusicStageVariant& mst, const std::vector<std::shared_ptr<IMusicStageVariant>>& owned) const {
    MusicStageVariantSelectItem item;
    item.MstMusicStageId = mst.MstMusicStageId();
    item.MstMusicStageVariantId = mst.Id();
    item.Difficulty = mst.Difficulty();
    item.DifficultyLevel = mst.DifficultyLevel();
    // Without a match the defaults remain, so a difficulty that is not owned shows a score of 0
    // and rank F. The first match wins.
    for (const auto& variant : owned) {
        if (variant->MstMusicStageVariantId() == mst.Id()) {
            item.BestScore = variant->BestScore();
            item.BestRank = variant->BestRank();
            item.MaxCombo = variant->MaxCombo();
            item.FullComboAchieved = variant->IsFullComboAchieved();
            item.AllFantastic = variant->AllFantastic();
            break;
        }
    }
    return item;
}

std::vector<MusicStageVariantSelectItem> MusicSelectUseCase::GetMusicStageVariantSelectItems(
    std::int32_t mstMusicStageId) const {
    // Fetched once and shared by all items of the stage. An unknown stage id matches no master
    // variant and gives an empty list.
    const auto owned = musicStageRepository->GetStageVariants();
    std::vector<MusicStageVariantSelectItem> items;
    for (const auto& mst : masterRepository->MusicStageVariants()) {
        if (mst->MstMusicStageId() == mstMusicStageId) {
            items.push_back(MakeVariantItem(*mst, owned));
        }
    }
    return items;
}

// Tries the current play's variant first, then the first master variant. For example, with
// variants 1, 2 and 3 loaded, a play of 2 selects 2, while a play of 9 or no play selects 1.
MusicStageVariantSelectItem MusicSelectUseCase::GetDefualtSelectionStageVariant() const {
    const auto& variants = masterRepository->MusicStageVariants();
    std::shared_ptr<const IMstMusicStageVariant> chosen;
    if (const auto play = playSessionRepository->Current()) {
        // A play of a variant that is no longer loaded (a hidden sample stage) falls back.
        chosen = FirstWithId(variants, play->MstMusicStageVariantId());
    }
    if (!chosen) {
        // Checked before front(), which is undefined on an empty vector.
        if (variants.empty()) {
            throw std::runtime_error("no music stage variant in master data");
        }
        chosen = variants.front();
    }
    // The chosen variant need not be owned; in that case its results are the defaults.
    return MakeVariantItem(*chosen, musicStageRepository->GetStageVariants());
}

}  // namespace Velmora
