#pragma once

#include <memory>

#include "Velmora.Presentation/Play/Hud/HudDelegates.h"

namespace Velmora {
class IPlaySessionRepository;
}

namespace Velmora::Presentation {

// The score and the rank thresholds of the current play session, copied every frame once a
// view model exists (the scene's container ticks it).
class GameScoreRankPresenter final : public IGameScoreRankPresenter {
public:
    explicit GameScoreRankPresenter(std::shared_ptr<const IPlaySessionRepository> sessions);

    std::shared_ptr<IGameScoreRankViewModel> GetViewModel() override;
    void Tick();

private:
    void Refresh();

    std::shared_ptr<const IPlaySessionRepository> sessions_;
    std::shared_ptr<GameScoreRankViewModel> viewModel_;
};

}  // namespace Velmora::Presentation
