#pragma once

#include <memory>
#include <vector>

#include "Velmora.Domain/Repositories/IMasterRepository.h"
#include "Velmora.Domain/Repositories/IMusicStageRepository.h"
#include "Velmora.Domain/UseCases/MusicSelect/MusicSelectItems.h"
#include "Velmora.Domain/UseCases/PlaySession/IPlaySessionRepository.h"

namespace Velmora {

class MusicSelectUseCase {
public:
    MusicSelectUseCase(std::shared_ptr<const IMasterRepository> masterRepository,
                       std::shared_ptr<IMusicStageRepository> musicStageRepository,
                       std::shared_ptr<const IPlaySessionRepository> playSessionRepository);

    // Every master stage in master order.
    std::vector<MusicStageSelectItem> GetMusicStageSelectItems() const;
    // Every master difficulty of the stage in master order.
    std::vector<MusicStageVariantSelectItem> GetMusicStageVariantSelectItems(std::int32_t mstMusicStageId) const;
    // The variant of the current play, so that coming back from a play keeps the selection;
    // otherwise the first master variant. Fails when the master data has no variant at all.
    MusicStageVariantSelectItem GetDefualtSelectionStageVariant() const;

private:
    MusicStageVariantSelectItem MakeVariantItem(const IMstMusicStageVariant& mst,
                                                const std::vector<std::shared_ptr<IMusicStageVariant>>& owned) const;

    std::shared_ptr<const IMasterRepository> masterRepository;
    std::shared_ptr<IMusicStageRepository> musicStageRepository;
    std::shared_ptr<const IPlaySessionRepository> playSessionRepository;
};

}  // namespace Velmora
