/*
 * Joins the player's saved stage records with master data. Reads return entities for records whose
 * master entries exist and pass over the rest without touching them, so callers can rely on
 * finding master data for what they get. Creating a stage writes one record for it and one for
 * each of its master variants, then reads the result back; updating writes play results to an
 * existing record.
 */
#include "Velmora.Data/Repositories/MusicStageRepository.h"

#include <stdexcept>
#include <string>

#include "Velmora.Domain/Entities/MusicStage.h"
#include "Velmora.Domain/Entities/MusicStageVariant.h"

namespace Velmora::Data {

MusicStageRepository::MusicStageRepository(std::shared_ptr<IStageDataStore> store,
                                           std::shared_ptr<IDataStore> dataStore,
                                           std::shared_ptr<const IMasterRepository> master)
    : store(std::move(store)), dataStore(std::move(dataStore)), master(std::move(master)) {}

std::vector<std::shared_ptr<IMusicStageVariant>> MusicStageRepository::GetStageVariants() {
    std::vector<std::shared_ptr<IMusicStageVariant>> variants;
    for (const auto& record : store->GetMusicStageVariants()) {
        // The stage is checked as well as the variant, since the variant may still be in master
        // data when its stage is not; its record is then left out, just as GetStages leaves out
        // the stage.
        if (!FirstWithId(master->MusicStages(), record->MstMusicStageId())) {
            continue;
        }
        const auto mstVariant = FirstWithId(master->MusicStageVariants(), record->MstMusicStageVariantId());
        if (!mstVariant) {
            continue;
        }
        auto variant = std::make_shared<MusicStageVariant>();
        variant->SetId(record->Id());
        variant->SetMstMusicStageId(record->MstMusicStageId());
        variant->SetMstMusicStageVariantId(record->MstMusicStageVariantId());
        // The save holds the rank as a plain integer; UpdateStageVariant makes the opposite cast.
        variant->SetBestRank(static_cast<ScoreRank>(record->BestRank()));
        variant->SetBestScore(record->BestScore());
        variant->SetMaxCombo(record->MaxCombo());
        variant->SetIsFullComboAchieved(record->FullComboAchieved());
        variant->SetAllFantastic(record->AllFantasticAchieved());
        // The difficulty is not read from the save record but from master data, which is why a
        // record without its master variant cannot be turned into an entity.
        variant->SetDifficulty(mstVariant->Difficulty());
        variants.push_back(std::move(variant));
    }
    return variants;
}

std::vector<std::shared_ptr<IMusicStage>> MusicStageRepository::GetStages() {
    std::vector<std::shared_ptr<IMusicStage>> stages;
    for (const auto& record : store->GetMusicStages()) {
        if (FirstWithId(master->MusicStages(), record->MstMusicStageId())) {
            stages.push_back(std::make_shared<MusicStage>(record->Id(), record->MstMusicStageId()));
        }
    }
    return stages;
}

// Throws before anything is written when the stage is not in master data. A stage without master
// variants is still created, with no variant records.
std::shared_ptr<IMusicStage> MusicStageRepository::CreateStageAndVariants(std::int32_t mstStageId) {
    const auto mstStage = FirstWithId(master->MusicStages(), mstStageId);
    if (!mstStage) {
        throw std::runtime_error("no master music stage with id " + std::to_string(mstStageId));
    }
    auto stage = std::make_shared<MusicStageData>();
    stage->SetMstMusicStageId(mstStage->Id());
    store->CreateMusicStage(std::move(stage));
    for (const auto& mstVariant : master->MusicStageVariants()) {
        // With master variants 1, 2 and 3 belonging to stages 10, 20 and 20, creating stage 20
        // stores records for variants 2 and 3.
        if (mstVariant->MstMusicStageId() != mstStageId) {
            continue;
        }
        // The result fields keep the defaults of a new record, as nothing has been played yet.
        auto variant = std::make_shared<MusicStageVariantData>();
        variant->SetMstMusicStageId(mstStageId);
        variant->SetMstMusicStageVariantId(mstVariant->Id());
        store->CreateMusicStageVariant(std::move(variant));
    }
    // The record was moved into the store, so the entity is built from what the store now holds,
    // including the record's id.
    for (const auto& owned : GetStages()) {
        if (owned->MstMusicStageId() == mstStageId) {
            return owned;
        }
    }
    return nullptr;  // unreachable: the stage was inserted above and is in master data
}

// Writes the results as given, without comparing them with the stored ones, so the caller must
// already have settled which score, rank and combo are best. The record is looked up in the store
// alone, so the filters of GetStageVariants play no part here.
void MusicStageRepository::UpdateStageVariant(const IMusicStageVariant& variant) {
    auto record = FirstWithId(store->GetMusicStageVariants(), variant.Id());
    if (!record) {
        throw std::runtime_error("no music stage variant with id " + std::to_string(variant.Id()) +
                                 " in the save data");
    }
    record->SetBestRank(static_cast<std::int32_t>(variant.BestRank()));
    record->SetBestScore(variant.BestScore());
    record->SetMaxCombo(variant.MaxCombo());
    record->SetFullComboAchieved(variant.IsFullComboAchieved());
    record->SetAllFantasticAchieved(variant.AllFantastic());
    store->UpdateMusicStageVariant(std::move(record));
}

}  // namespace Velmora::Data
