/*
 * Keeps one view model, made on first request and shared by later callers, in step with the
 * current play session.
 */
#include "Velmora.Presentation/Play/Hud/GameScoreRankPresenter.h"

#include "Velmora.Domain/UseCases/PlaySession/IPlaySession.h"
#include "Velmora.Domain/UseCases/PlaySession/IPlaySessionRepository.h"

namespace Velmora::Presentation {

GameScoreRankPresenter::GameScoreRankPresenter(std::shared_ptr<const IPlaySessionRepository> sessions)
    : sessions_(std::move(sessions)) {}

std::shared_ptr<IGameScoreRankViewModel> GameScoreRankPresenter::GetViewModel() {
    if (!viewModel_) viewModel_ = std::make_shared<GameScoreRankViewModel>();
    // Filled before it is returned, since the rank gauge reads the thresholds at once.
    Refresh();
    return viewModel_;
}

void GameScoreRankPresenter::Tick() {
    if (viewModel_) Refresh();
}

void GameScoreRankPresenter::Refresh() {
    // Between sessions the last values stay.
    if (const auto session = sessions_->Current()) viewModel_->Refresh(*session);
}

}  // namespace Velmora::Presentation
