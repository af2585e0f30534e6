/*
 * Stands between the record book's controller and the achievement use case. The controller holds
 * the delegate interface; the presenter behind it builds the view model on request and sends the
 * way back to the home scene's wire frame.
 */
#pragma once

#include <memory>

#include "Velmora.Domain/UseCases/Achievement/MusicStageAchievementUseCase.h"
#include "Velmora.Presentation/Achievement/MusicStageAchievementViewModel.h"

namespace Velmora::Presentation {

class IHomeSceneWireFrame;

// The controller depends on this interface alone, so it can run against another implementation.
class IMusicStageAchievementViewDelegate {
public:
    virtual ~IMusicStageAchievementViewDelegate() = default;
    virtual std::shared_ptr<IMusicStageAchievementViewModel> GetMusicStageAchievementViewModel() = 0;
    virtual void OnBackButton() = 0;
};

// The record book's model, read from the achievement use case each time it is asked for.
class MusicStageAchievementPresenter final : public IMusicStageAchievementViewDelegate {
public:
    MusicStageAchievementPresenter(std::shared_ptr<IHomeSceneWireFrame> wireFrame,
                                   std::shared_ptr<MusicStageAchievementUseCase> useCase)
        : wireFrame(std::move(wireFrame)), useCase(std::move(useCase)) {}

    std::shared_ptr<IMusicStageAchievementViewModel> GetMusicStageAchievementViewModel() override;
    void OnBackButton() override;

private:
    // Both pointers are used without a null check, so the constructor must be given real objects.
    std::shared_ptr<IHomeSceneWireFrame> wireFrame;
    std::shared_ptr<MusicStageAchievementUseCase> useCase;
};

}  // namespace Velmora::Presentation
