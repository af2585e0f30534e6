/*
 * Reads the speed and the chart from the use case and builds the score's view model from them,
 * throwing when there is no chart.
 */
#include "Velmora.Presentation/Play/Highway/ScorePresenter.h"

#include <stdexcept>

namespace Velmora::Presentation {

std::unique_ptr<IScoreViewModel> ScorePresenter::GetScore() {
    const float speed = musicScoreUseCase_->ScoreSpeed();
    auto score = musicScoreUseCase_->GetScore();
    if (!score) throw std::runtime_error("no chart is loaded for the play");
    return BuildScoreViewModel(std::move(score), speed);
}

}  // namespace Velmora::Presentation
