#include "Velmora.Presentation/Play/Highway/ScorePresenter.h"

#include <stdexcept>

namespace Velmora::Presentation {

std::unique_ptr<IScoreViewModel> ScorePresenter::GetScore() {
    const float speed = musicScoreUseCase_->ScoreSpeed();
    const auto score = musicScoreUseCase_->GetScore();
    if (!score) throw std::runtime_error("no chart is loaded for the play");
    // The bars linking the notes of one chart line join these groups with the long-note bands.
    std::vector<std::unique_ptr<INoteGroupViewModel>> groups;
    groups.reserve(score->LongNotes().size());
    for (const INoteGroup* group : score->LongNotes()) groups.push_back(std::make_unique<NoteGroupViewModel>(*group));
    return std::make_unique<ScoreViewModel>(score, std::move(groups), speed);
}

}  // namespace Velmora::Presentation
