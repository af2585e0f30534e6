#include "Velmora.Presentation/Play/Hud/GameScoreRankPresenter.h"

#include "Velmora.Domain/UseCases/MusicScore/IMusicScoreUseCase.h"
#include "Velmora.Domain/UseCases/PlaySession/IPlaySession.h"

namespace Velmora::Presentation {

GameScoreRankPresenter::GameScoreRankPresenter(std::shared_ptr<IMusicScoreUseCase> musicScore)
    : musicScore_(std::move(musicScore)) {}

std::shared_ptr<IGameScoreRankViewModel> GameScoreRankPresenter::GetViewModel() {
    if (!viewModel_) viewModel_ = std::make_shared<GameScoreRankViewModel>();
    Refresh();
    return viewModel_;
}

void GameScoreRankPresenter::Tick() {
    if (viewModel_) Refresh();
}

void GameScoreRankPresenter::Refresh() {
    if (const auto session = musicScore_->GetCurrentSession()) viewModel_->Refresh(*session);
}

}  // namespace Velmora::Presentation
