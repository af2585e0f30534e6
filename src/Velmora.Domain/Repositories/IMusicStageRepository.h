#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Velmora.Domain/Entities/IMusicStage.h"
#include "Velmora.Domain/Entities/IMusicStageVariant.h"
#include "Velmora.Domain/Repositories/ITransactableRepository.h"

namespace Velmora {

// Owned stages whose master stage is not loaded (sample stages while they are switched off)
// are hidden, never deleted, and come back with their results when the stage does.
class IMusicStageRepository : public ITransactableRepository {
public:
    virtual std::vector<std::shared_ptr<IMusicStageVariant>> GetStageVariants() = 0;
    virtual std::vector<std::shared_ptr<IMusicStage>> GetStages() = 0;
    // Unlocks the stage with all of its difficulties. Does not check that it is owned already.
    virtual std::shared_ptr<IMusicStage> CreateStageAndVariants(std::int32_t mstStageId) = 0;
    // Writes back the best results.
    virtual void UpdateStageVariant(const IMusicStageVariant& variant) = 0;
};

}  // namespace Velmora
