#pragma once

#include <memory>

#include "UIKit/StackedContextController.h"
#include "Velmora.Presentation/Audio/ISEPlayable.h"
#include "Velmora.Presentation/Scenes/SceneWireFrame.h"

namespace UIKit {
class UICanvas;
}

namespace Velmora::Presentation {

class TitleViewController;

// The title scene's navigation: the title screen on the scene's canvas, the back key (quit,
// through the menus' back-key rules), and the first-run scenes the start leads to.
class TitleSceneWireFrame final : public SceneWireFrame {
public:
    TitleSceneWireFrame(std::shared_ptr<SceneTransitioner> transitioner,
                        std::shared_ptr<IApplicationiWireFrame> application, std::shared_ptr<ISEPlayable> se)
        : SceneWireFrame(std::move(transitioner), std::move(application)), se_(std::move(se)) {}

    // The scene's canvas and its title screen, once both exist.
    void Attach(UIKit::UICanvas& canvas, std::shared_ptr<TitleViewController> titleViewController);

    void ShowTitle();
    void TransiteToPrologue() { FadeTo("Prologue"); }
    void TransiteToCharacterSelect() { FadeTo("FirstCharacterSelect"); }
    void TransiteToHome() { FadeTo("Home"); }
    // Closes the top window that allows it, else asks to quit; nothing before ShowTitle.
    void Back();

    bool TitleShown() const { return contextController_ != nullptr; }

private:
    std::shared_ptr<ISEPlayable> se_;
    UIKit::UICanvas* canvas_ = nullptr;
    // The scene's scope keeps the screen; its presenter keeps this wire frame.
    std::weak_ptr<TitleViewController> titleViewController_;
    std::unique_ptr<UIKit::StackedContextController> contextController_;
};

}  // namespace Velmora::Presentation
