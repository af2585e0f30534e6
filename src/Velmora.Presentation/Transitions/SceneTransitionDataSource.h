#pragma once

#include <cstdint>
#include <memory>

#include "Platform/Inject/Container.h"
#include "Velmora.Domain/UseCases/PlaySession/IPlaySessionRepository.h"

namespace Velmora::Presentation {

// The only data that travels with a scene change: the stage variant and character variant of
// the current play. Everything else the next scene reads from the application's use cases.
class ITransitionDataSource {
public:
    virtual ~ITransitionDataSource() = default;
    // 0 when there is no current play.
    virtual std::int32_t SelectedMstStageVariantId() const = 0;
    virtual std::int32_t SelecterMstCharacterVariantId() const = 0;
};

class SceneTransitionDataSource final : public ITransitionDataSource {
public:
    using Interfaces = Platform::InterfaceList<ITransitionDataSource>;

    explicit SceneTransitionDataSource(std::shared_ptr<IPlaySessionRepository> playSessionRepository)
        : playSessionRepository(std::move(playSessionRepository)) {}

    std::int32_t SelectedMstStageVariantId() const override {
        auto current = playSessionRepository->Current();
        return current ? current->MstMusicStageVariantId() : 0;
    }
    std::int32_t SelecterMstCharacterVariantId() const override {
        auto current = playSessionRepository->Current();
        return current ? current->MstCharacterVariantId() : 0;
    }

private:
    std::shared_ptr<IPlaySessionRepository> playSessionRepository;
};

}  // namespace Velmora::Presentation
