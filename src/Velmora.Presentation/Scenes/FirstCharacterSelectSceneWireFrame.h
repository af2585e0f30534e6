#pragma once

#include <functional>
#include <memory>

#include "UIKit/StackedContextController.h"
#include "UIKit/UIViewController.h"
#include "Velmora.Presentation/Audio/ISEPlayable.h"
#include "Velmora.Presentation/CharacterSelect/ICharacterSelectViewDelegate.h"
#include "Velmora.Presentation/CharacterSelect/ICharacterSelectWireFrame.h"
#include "Velmora.Presentation/Scenes/SceneWireFrame.h"

namespace UIKit {
class StackViewController;
class UICanvas;
}  // namespace UIKit

namespace Velmora::Presentation {

class IFirstCharacterSelectSequenceDelegate {
public:
    virtual ~IFirstCharacterSelectSequenceDelegate() = default;
    virtual void OnSequenceComplete() = 0;
};

class IFirstCharacterSelectSceneWireFrame {
public:
    virtual ~IFirstCharacterSelectSceneWireFrame() = default;
    virtual void ShowRoot() = 0;
    virtual void Back() = 0;
    virtual void TransiteToHome() = 0;
};

// The first-run character select scene: its screens on a stack on the scene's canvas, the
// back key through the menus' back-key controller (a pushed portrait is popped, at the root
// the quit question), and the home scene by fade once a character is chosen.
class FirstCharacterSelectSceneWireFrame final : public SceneWireFrame,
                                                 public IFirstCharacterSelectWireFrame,
                                                 public IFirstCharacterSelectSceneWireFrame,
                                                 public ICharacterPortraitWireFrame,
                                                 public UIKit::IApplicationExit,
                                                 public UIKit::ITapSoundPlayable {
public:
    // Each call makes a new screen, its presenter from the scene's scope.
    struct Screens {
        std::function<UIKit::UIViewController<>::Ptr()> characterSelect;
        std::function<UIKit::UIViewController<>::Ptr(int mstCharVariantId)> characterPortrait;
    };

    FirstCharacterSelectSceneWireFrame(std::shared_ptr<SceneTransitioner> transitioner,
                                       std::shared_ptr<IApplicationiWireFrame> application,
                                       std::shared_ptr<ISEPlayable> se)
        : SceneWireFrame(std::move(transitioner), std::move(application)), se(std::move(se)) {}
    ~FirstCharacterSelectSceneWireFrame() override;

    // From the composition root, before the scene is entered.
    void Setup(UIKit::UICanvas& canvas, IFirstCharacterSelectSequenceDelegate& sequenceDelegate, Screens screens);

    void ShowRoot() override;
    void Back() override;
    void TransiteToHome() override { FadeTo("Home"); }

    void OnCharacterSelectCompleted() override;
    void ShowCharacterPortrait(int mstCharVariantId) override;
    void ShowCharacterSelectTutorial() override;

    // The scene's end: the stack goes, and with it the screens that hold their presenters.
    void Dispose();

    UIKit::StackViewController* Stack() const { return stackViewController.get(); }

    // The back key's quit question and its tap.
    void Exit() override { application->Exit(); }
    void PlayTap() override { se->PlayTap(); }

private:
    UIKit::UICanvas* canvas = nullptr;
    IFirstCharacterSelectSequenceDelegate* sequenceDelegate = nullptr;
    std::shared_ptr<ISEPlayable> se;
    Screens screens_;
    std::shared_ptr<UIKit::StackViewController> stackViewController;
    std::unique_ptr<UIKit::StackedContextController> contextController;
};

}  // namespace Velmora::Presentation
