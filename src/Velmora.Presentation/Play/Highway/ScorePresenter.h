#pragma once

#include <memory>

#include "Velmora.Domain/UseCases/MusicScore/IMusicScoreUseCase.h"
#include "Velmora.Presentation/Play/Highway/IScorePresenter.h"

namespace Velmora::Presentation {

// The chart of the play as the highway shows it: one group view model per note group, in the
// chart's order, and the note speed level of the preferences.
class ScorePresenter final : public IScorePresenter {
public:
    explicit ScorePresenter(std::shared_ptr<IMusicScoreUseCase> musicScoreUseCase)
        : musicScoreUseCase_(std::move(musicScoreUseCase)) {}
    std::unique_ptr<IScoreViewModel> GetScore() override;

private:
    std::shared_ptr<IMusicScoreUseCase> musicScoreUseCase_;
};

}  // namespace Velmora::Presentation
