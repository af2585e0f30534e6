/*
 * Offers the data behind the record book as read-only queries over the stage repository, master
 * data and the experience helper. It caches nothing itself, so a later call asks those sources
 * again.
 */
#pragma once

#include <memory>
#include <vector>

#include "Velmora.Domain/Repositories/IMasterRepository.h"
#include "Velmora.Domain/Repositories/IMusicStageRepository.h"
#include "Velmora.Domain/UseCases/Achievement/MusicStageAchievementInfo.h"
#include "Velmora.Domain/UseCases/PlaySession/IUserExpHelper.h"

namespace Velmora {

// The record book: every master stage with its lock, completion and best results.
class MusicStageAchievementUseCase {
public:
    MusicStageAchievementUseCase(std::shared_ptr<IMusicStageRepository> musicStageRepository,
                                 std::shared_ptr<const IMasterRepository> masterRepository,
                                 std::shared_ptr<const IUserExpHelper> userExpHelper);

    // Stages come in master order. The list is a fresh copy that the caller owns.
    std::vector<MusicStageAchievementInfo> GetAchievementInfos() const;
    std::int32_t GetTotalStarsCollected() const;
    std::int32_t TotalStarsAvailable() const;

private:
    // Supplies both the owned variants and the completed and locked states.
    std::shared_ptr<IMusicStageRepository> musicStageRepository;
    std::shared_ptr<const IMasterRepository> masterRepository;
    std::shared_ptr<const IUserExpHelper> userExpHelper;
};

}  // namespace Velmora
