/*
 * Stands between the music select screen and the home's use cases and navigation. The screen
 * reports its choices through the two Select methods, and later calls read what was stored: the
 * variant list needs a stage, a play needs a variant. Requests for other screens are passed
 * straight to a wire frame and leave the selections untouched.
 */
#pragma once

#include <memory>
#include <optional>

#include "Velmora.Domain/UseCases/Home/HomeUseCase.h"
#include "Velmora.Domain/UseCases/MusicSelect/MusicSelectUseCase.h"
#include "Velmora.Domain/UseCases/PlaySession/IPlaySessionUseCase.h"
#include "Velmora.Presentation/Home/IHomeSceneWireFrame.h"
#include "Velmora.Presentation/MusicSelect/IMusicSelectViewDelegate.h"
#include "Velmora.Presentation/Shell/IApplicationiWireFrame.h"

namespace Velmora::Presentation {

// The music select screen's data and the home's way out to a play and the other screens.
class HomePresenter final : public IMusicSelectViewDelegate {
public:
    HomePresenter(std::shared_ptr<IHomeSceneWireFrame> wireFrame, std::shared_ptr<HomeUseCase> useCase,
                  std::shared_ptr<MusicSelectUseCase> musicSelectUseCase,
                  std::shared_ptr<IPlaySessionUseCase> playSessionUseCase,
                  std::shared_ptr<IApplicationiWireFrame> appWireFrame);

    std::shared_ptr<const IHomeViewModel> GetHomeViewModel() override;
    // Nothing before a variant is chosen: a play needs one.
    void OnPlayStart() override;
    void OnShowOption() override { wireFrame->ShowPreferences(); }
    void OnCharacterSelect() override { wireFrame->ShowCharacterSelect(); }
    // Goes through the application's wire frame, unlike the other screens, which the home scene's
    // own wire frame shows.
    void OnOpenQuillmoor() override { appWireFrame->LaunchQuillmoor(); }
    void OnUserRank() override { wireFrame->ShowMusicStageAchievement(); }
    MusicStageVariantSelectItem GetDefaultSelectedStageVariant() override;
    // Empty before a stage is chosen.
    std::vector<MusicStageVariantSelectItem> GetStageVariantSelectItemViewModels() override;
    // Keeps a copy, so the caller's item need not live on. Choosing again replaces it.
    void SelectMusicStage(const MusicStageSelectItem& item) override { selected = item; }
    void SelectMusicStageVariant(const MusicStageVariantSelectItem& item) override { selecteVariant = item; }

private:
    std::shared_ptr<IHomeSceneWireFrame> wireFrame;
    std::shared_ptr<HomeUseCase> useCase;
    std::shared_ptr<MusicSelectUseCase> musicSelectUseCase;
    std::shared_ptr<IPlaySessionUseCase> playSessionUseCase;
    std::shared_ptr<IApplicationiWireFrame> appWireFrame;
    // Empty until the first SelectMusicStage; no method resets it afterwards.
    std::optional<MusicStageSelectItem> selected;
    // Set separately from the stage; fetching the default variant does not fill it.
    std::optional<MusicStageVariantSelectItem> selecteVariant;
};

}  // namespace Velmora::Presentation
