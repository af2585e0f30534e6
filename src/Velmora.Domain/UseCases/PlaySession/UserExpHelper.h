#pragma once

#include <memory>

#include "Velmora.Domain/Repositories/IMasterRepository.h"
#include "Velmora.Domain/Repositories/IMusicStageRepository.h"
#include "Velmora.Domain/UseCases/PlaySession/IUserExpHelper.h"

namespace Velmora {

class UserExpHelper final : public IUserExpHelper {
public:
    UserExpHelper(std::shared_ptr<const IMasterRepository> masterRepository,
                  std::shared_ptr<IMusicStageRepository> musicStageRepository);

    std::int32_t TotalExpAvailable() const override;
    // Over the visible difficulties only: hidden sample stages do not count. Each difficulty
    // counts once, however often a damaged save lists it.
    std::int32_t CurrentUserExp() const override;

private:
    std::shared_ptr<const IMasterRepository> masterRepository;
    std::shared_ptr<IMusicStageRepository> musicStageRepository;
};

}  // namespace Velmora
