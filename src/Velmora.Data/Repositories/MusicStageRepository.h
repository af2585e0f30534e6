#pragma once

#include <memory>

#include "Velmora.Data/DataStore/IDataStore.h"
#include "Velmora.Data/DataStore/IStageDataStore.h"
#include "Velmora.Domain/Repositories/IMasterRepository.h"
#include "Velmora.Domain/Repositories/IMusicStageRepository.h"

namespace Velmora::Data {

// A stored difficulty whose master variant has gone while its stage is still there (content
// changed between versions) is skipped like a hidden stage: its difficulty is unknown, and the
// record stays in the save for a version that knows it again.
class MusicStageRepository final : public IMusicStageRepository {
public:
    MusicStageRepository(std::shared_ptr<IStageDataStore> store, std::shared_ptr<IDataStore> dataStore,
                         std::shared_ptr<const IMasterRepository> master);

    ITransaction& GetTransaction() override { return dataStore->GetTransaction(); }
    std::vector<std::shared_ptr<IMusicStageVariant>> GetStageVariants() override;
    std::vector<std::shared_ptr<IMusicStage>> GetStages() override;
    std::shared_ptr<IMusicStage> CreateStageAndVariants(std::int32_t mstStageId) override;
    void UpdateStageVariant(const IMusicStageVariant& variant) override;

private:
    std::shared_ptr<IStageDataStore> store;
    std::shared_ptr<IDataStore> dataStore;
    std::shared_ptr<const IMasterRepository> master;
};

}  // namespace Velmora::Data
