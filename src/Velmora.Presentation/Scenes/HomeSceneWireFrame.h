#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "UIKit/StackViewController.h"
#include "UIKit/StackedContextController.h"
#include "Velmora.Domain/Repositories/IReleaseNoteRepository.h"
#include "Velmora.Presentation/Audio/ISEPlayable.h"
#include "Velmora.Presentation/CharacterSelect/ICharacterSelectWireFrame.h"
#include "Velmora.Presentation/Home/HomeScreens.h"
#include "Velmora.Presentation/Home/IHomeSceneWireFrame.h"
#include "Velmora.Presentation/Scenes/SceneWireFrame.h"

namespace Platform {
class Container;
}

namespace UIKit {
class UICanvas;
}

namespace Velmora::Presentation {

// All navigation of the home scene: the music select at the root of a stack on the scene's
// canvas, the screens pushed on it or presented over it, and the back key.
class HomeSceneWireFrame final : public SceneWireFrame,
                                 public IHomeSceneWireFrame,
                                 public ICharacterSelectWireFrame,
                                 public ICharacterPortraitWireFrame {
public:
    struct Collaborators {
        std::shared_ptr<SceneTransitioner> sceneTransitioner;
        std::shared_ptr<IApplicationiWireFrame> applicationWireFrame;
        // The scene's canvas; found when the root is first shown, as the scene is loaded by then.
        std::function<UIKit::UICanvas*()> canvas;
        // The scene's scope, from which every new screen is made.
        Platform::Container* context = nullptr;
        std::shared_ptr<ISEPlayable> se;
        HomeScreens screens;
        // The stack's own view: a plain full-screen view from the home's repository.
        std::string stackTemplate = "HomeStackView";
    };

    explicit HomeSceneWireFrame(Collaborators collaborators);
    ~HomeSceneWireFrame() override;

    void TransiteToPlay() override { PlayTransitionTo("Play"); }
    void ShowRoot() override;
    void ShowCharacterSelect() override;
    void Back() override;
    void BackToRoot() override;
    void ShowPreferences() override;
    void ShowMusicStageAchievement() override;
    void ShowTutorial() override;
    void ShowLanguageChangeAlert(std::function<void()> onOK) override;
    void ShowLicense() override;
    void ShowTermsOfUse() override;
    void ShowReleaseNote() override;
    // The release-note screen when there is one; until then the newest note as an alert.
    void ShowReleaseNote(const std::vector<ReleaseNote>& notes);
    void ShowCharacterPortrait(int mstCharVariantId) override;
    void ShowUnitComplete() override;
    void TransiteToTitle() { application->TransiteToTitle(); }
    // The screens hold the presenter, which holds this wire frame: the scene's end lets go of
    // them here so nothing outlives it.
    void Dispose();

    const std::shared_ptr<UIKit::StackViewController>& RootViewController() const { return rootViewController; }
    bool HasUnitComplete() const { return completeViewController != nullptr; }

private:
    // Null, with the "Coming Soon!" alert, when the screen is not built yet.
    std::shared_ptr<UIKit::UIViewController<>> Make(const ScreenFactory& factory, const char* what);
    void Push(const ScreenFactory& factory, const char* what);
    void Present(const ScreenFactory& factory, const char* what);
    UIKit::UIViewController<>* CanvasRoot();

    std::function<UIKit::UICanvas*()> canvas;
    Platform::Container* context;
    std::shared_ptr<ISEPlayable> se;
    HomeScreens screens;
    std::string stackTemplate;
    std::unique_ptr<UIKit::StackedContextController> contextController;
    std::shared_ptr<UIKit::StackViewController> rootViewController;
    std::shared_ptr<UIKit::UIViewController<>> completeViewController;
};

}  // namespace Velmora::Presentation
