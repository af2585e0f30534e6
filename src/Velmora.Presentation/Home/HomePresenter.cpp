/*
 * Answers the music select screen from the use cases and turns its play button into a session and
 * a scene change. The stage and variant stored by the header's Select methods decide what the list
 * query returns and whether a play can start.
 */
#include "Velmora.Presentation/Home/HomePresenter.h"

namespace Velmora::Presentation {

HomePresenter::HomePresenter(std::shared_ptr<IHomeSceneWireFrame> wireFrame, std::shared_ptr<HomeUseCase> useCase,
                             std::shared_ptr<MusicSelectUseCase> musicSelectUseCase,
                             std::shared_ptr<IPlaySessionUseCase> playSessionUseCase,
                             std::shared_ptr<IApplicationiWireFrame> appWireFrame)
    : wireFrame(std::move(wireFrame)),
      useCase(std::move(useCase)),
      musicSelectUseCase(std::move(musicSelectUseCase)),
      playSessionUseCase(std::move(playSessionUseCase)),
      appWireFrame(std::move(appWireFrame)) {}

// Builds a new model on each call, so a screen has to ask again to see a changed character or star
// total.
std::shared_ptr<const IHomeViewModel> HomePresenter::GetHomeViewModel() {
    const auto character = useCase->GetCurrentSelectCharacter();
    return std::make_shared<HomeViewModel>(character->Name(), useCase->GetTotalStarsCollected(), character->IconPath(),
                                           musicSelectUseCase->GetMusicStageSelectItems(),
                                           useCase->TotalStarsAvailable());
}

void HomePresenter::OnPlayStart() {
    if (!selecteVariant) return;
    // The session is created for the chosen variant before the scene change is requested.
    playSessionUseCase->Create(selecteVariant->MstMusicStageVariantId);
    wireFrame->TransiteToPlay();
}

MusicStageVariantSelectItem HomePresenter::GetDefaultSelectedStageVariant() {
    return musicSelectUseCase->GetDefualtSelectionStageVariant();
}

// The variants belong to the chosen stage, looked up by its id.
std::vector<MusicStageVariantSelectItem> HomePresenter::GetStageVariantSelectItemViewModels() {
    if (!selected) return {};
    return musicSelectUseCase->GetMusicStageVariantSelectItems(selected->MstMusicStageId);
}

}  // namespace Velmora::Presentation
