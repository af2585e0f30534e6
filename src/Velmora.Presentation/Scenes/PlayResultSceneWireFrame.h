#pragma once

#include <functional>
#include <memory>

#include "Platform/Inject/Container.h"
#include "UIKit/UIViewController.h"
#include "Velmora.Presentation/PlayResult/IPlayResultSceneWireFrame.h"
#include "Velmora.Presentation/Scenes/SceneWireFrame.h"
#include "Velmora.Presentation/Shell/ISystemAlertPresenter.h"

namespace UIKit {
class UICanvas;
}  // namespace UIKit

namespace Velmora::Presentation {

class PlayResultViewController;

// The play result scene's navigation. Every screen is presented, animated, from the root
// controller of the scene's canvas, its collaborators taken from the scene's scope; retry and
// home leave by the black fade.
class PlayResultSceneWireFrame final : public SceneWireFrame, public IPlayResultSceneWireFrame {
public:
    PlayResultSceneWireFrame(std::shared_ptr<SceneTransitioner> transitioner,
                             std::shared_ptr<IApplicationiWireFrame> application,
                             std::shared_ptr<ISystemAlertPresenter> alerts, Platform::Container& scene);

    // The scene's canvas, from its delegate before the first screen.
    void SetCanvas(UIKit::UICanvas& canvas) { canvas_ = &canvas; }

    void ShowResult() override;
    void ShowStageUnlock(const PlayResultUnlockStageViewModel& unlock) override;
    void ShowCharacterUnlock(const PlayResultUnlockCharacterViewModel& unlock) override;
    void ShowCharacterComplete() override;
    void ShowCharacterChangeView(std::function<void()> onOK, std::function<void()> onCancel) override;
    void HideCharacterUnlock() override;
    void TransiteToHome() override { FadeTo("Home"); }
    void TransiteToPlay() override { FadeTo("Play"); }

    // Space or Enter: a tap on whatever is in front (the notice, else the result screen).
    void ConfirmKey();
    // The back key: a tap in front until the buttons are up, then home.
    void Back();

    PlayResultViewController* Result() const { return result_.lock().get(); }
    // The notice in front, or null.
    UIKit::UIViewController<>* Notice() const;

private:
    void Present(const UIKit::UIViewController<>::Ptr& controller, std::function<void()> tap);
    UIKit::UIViewController<>& Root();

    std::shared_ptr<ISystemAlertPresenter> alerts_;
    Platform::Container& scene_;
    UIKit::UICanvas* canvas_ = nullptr;
    // The canvas's root owns what it presents; the presenter owns this wire frame, and the
    // screens own the presenter, so the wire frame only looks at them.
    std::weak_ptr<PlayResultViewController> result_;
    std::weak_ptr<UIKit::UIViewController<>> notice_;
    std::function<void()> noticeTap_;
    std::weak_ptr<UIKit::UIViewController<>> characterUnlock_;
};

}  // namespace Velmora::Presentation
