#pragma once

#include <memory>
#include <string>

#include "Velmora.Domain/UseCases/Session/ISessionUseCase.h"
#include "Velmora.Domain/UseCases/Title/ITitleUseCase.h"
#include "Velmora.Domain/UseCases/Tutorial/ITutorialUseCase.h"
#include "Velmora.Presentation/Scenes/TitleSceneWireFrame.h"
#include "Velmora.Presentation/Title/TitleViewController.h"

namespace Velmora::Presentation {

// The title screen's start: open the save (migrations, the user), then the first step of the
// first-run flow the player has not done: prologue, first character select, or home.
class TitlePresenter final : public ITitleViewDelegate {
public:
    TitlePresenter(std::shared_ptr<TitleSceneWireFrame> wireFrame, std::shared_ptr<ISessionUseCase> sessionUseCase,
                   std::shared_ptr<ITutorialUseCase> tutorialUseCase, std::shared_ptr<ITitleUseCase> titleUseCase)
        : wireFrame(std::move(wireFrame)),
          sessionUseCase(std::move(sessionUseCase)),
          tutorialUseCase(std::move(tutorialUseCase)),
          titleUseCase(std::move(titleUseCase)) {}

    std::string GetAppVersion() const override { return titleUseCase->GetAppVersion(); }
    // A save that cannot be used throws (UnusableSaveError) before anything moves; the error
    // alert tells the player and the file stays as it is.
    void OnStartTap() override;
    void OnLaunchQuillmoor() override { wireFrame->Application().LaunchQuillmoor(); }

private:
    std::shared_ptr<TitleSceneWireFrame> wireFrame;
    std::shared_ptr<ISessionUseCase> sessionUseCase;
    std::shared_ptr<ITutorialUseCase> tutorialUseCase;
    std::shared_ptr<ITitleUseCase> titleUseCase;
};

}  // namespace Velmora::Presentation
