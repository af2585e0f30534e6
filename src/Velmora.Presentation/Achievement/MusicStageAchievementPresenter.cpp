/*
 * Builds the record book's model from the use case's results, wrapping each info in a cell view
 * model, and passes the back button on to the wire frame.
 */
#include "Velmora.Presentation/Achievement/MusicStageAchievementPresenter.h"

#include "Velmora.Presentation/Home/IHomeSceneWireFrame.h"

namespace Velmora::Presentation {

std::shared_ptr<IMusicStageAchievementViewModel> MusicStageAchievementPresenter::GetMusicStageAchievementViewModel() {
    std::vector<MusicStageAchievementCellViewModel> cells;
    for (const MusicStageAchievementInfo& info : useCase->GetAchievementInfos()) cells.emplace_back(info);
    // The stars collected and available serve as the current and maximum user rank.
    return std::make_shared<MusicStageAchievementViewModel>(useCase->GetTotalStarsCollected(),
                                                            useCase->TotalStarsAvailable(), std::move(cells));
}

void MusicStageAchievementPresenter::OnBackButton() {
    wireFrame->Back();
}

}  // namespace Velmora::Presentation
