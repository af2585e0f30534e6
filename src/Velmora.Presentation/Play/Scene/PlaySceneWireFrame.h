#pragma once

#include <functional>
#include <memory>

#include "Velmora.Presentation/Play/Scene/IPlaySceneWireFrame.h"
#include "Velmora.Presentation/Play/Scene/PlaySceneViewControllers.h"
#include "Velmora.Presentation/Play/Scene/PlayViewController.h"
#include "Velmora.Presentation/Scenes/SceneWireFrame.h"
#include "Velmora.Presentation/Tutorial/TutorialViewController.h"

namespace UIKit {
class UICanvas;
}

namespace Velmora::Presentation {

class ISEPlayable;
class IJinglePlayable;
class IPlayTimer;

// Shows the play scene's views on its two canvases (the overlay for the play's views, the
// cut-in canvas for skill cut-ins) and leaves the scene. The overlays are made when shown.
class PlaySceneWireFrame final : public SceneWireFrame, public IPlaySceneWireFrame {
public:
    struct Views {
        UIKit::UICanvas* overlayCanvas = nullptr;
        UIKit::UICanvas* cutinCanvas = nullptr;
        std::shared_ptr<PlayViewController> playViewController;
        // Puts the input view controller on the touch layer.
        std::function<void()> showInput;
        std::function<GameIntroViewModel()> introModel;
        std::shared_ptr<ISEPlayable> sounds;
        std::shared_ptr<IJinglePlayable> jingle;
        std::shared_ptr<IPlayTimer> timer;
        // Plays the stage background's appear and calls back when it is done; none: at once.
        std::function<void(std::function<void()>)> stageAppear;
    };
    // Who hears the overlays: the sequencer, set once it exists.
    struct Delegates {
        IGamePauseViewDelegate* pause = nullptr;
        IGameOverViewDelegate* gameOver = nullptr;
        IGameFullComboViewDelegate* fullCombo = nullptr;
        IGameClearViewDelegate* clear = nullptr;
    };

    PlaySceneWireFrame(std::shared_ptr<SceneTransitioner> transitioner,
                       std::shared_ptr<IApplicationiWireFrame> application, Views views);
    void SetDelegates(Delegates delegates) { delegates_ = delegates; }

    void ShowRoot() override;
    void ShowPlayView() override;
    void HidePlayView() override;
    void ShowTutorial(ITutorialViewDelegate& delegate) override;
    void ShowIntro(Completion completeAction) override;
    void HideIntro(Completion completion) override;
    void ShowPause() override;
    void HidePause() override;
    void ShowGameOver() override;
    void ShowFullCombo(bool allFantastic) override;
    void ShowGameClear() override;
    void TransiteToHome() override;
    void TransiteToPlayRsult() override;
    void ReloadScene() override;
    bool Back() override;

    const std::shared_ptr<GamePauseViewController>& PauseViewController() const { return pause_; }
    const std::shared_ptr<GameOverViewController>& GameOverController() const { return gameOver_; }
    const std::shared_ptr<TutorialViewController>& TutorialController() const { return tutorial_; }

private:
    void Present(const UIKit::UIViewController<>::Ptr& controller, bool animated, Completion completion = {});
    static bool Moving(const UIKit::UIViewController<>& controller) {
        return controller.IsBeingPresented() || controller.IsBeingDismissed();
    }

    Views views_;
    Delegates delegates_;
    std::shared_ptr<GameIntroViewController> intro_;
    std::shared_ptr<GamePauseViewController> pause_;
    std::shared_ptr<GameOverViewController> gameOver_;
    std::shared_ptr<TutorialViewController> tutorial_;
    std::shared_ptr<GameFullComboViewController> fullCombo_;
    std::shared_ptr<GameClearViewController> clear_;
};

}  // namespace Velmora::Presentation
