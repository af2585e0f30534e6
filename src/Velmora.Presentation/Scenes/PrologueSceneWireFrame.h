#pragma once

#include <functional>
#include <memory>

#include "Velmora.Presentation/Audio/ISEPlayable.h"
#include "Velmora.Presentation/Scenes/SceneWireFrame.h"
#include "Velmora.Presentation/Shell/ISystemAlertPresenter.h"

namespace UIKit {
class UICanvas;
}

namespace Velmora::Presentation {

class ITermsAgreeSequence;
class TermsViewController;

// The prologue scene's navigation: the terms to agree to, the attention notice, then the first
// character select.
class PrologueSceneWireFrame final : public SceneWireFrame {
public:
    PrologueSceneWireFrame(std::shared_ptr<SceneTransitioner> transitioner,
                           std::shared_ptr<IApplicationiWireFrame> application, std::shared_ptr<ISEPlayable> se,
                           std::shared_ptr<ISystemAlertPresenter> alerts)
        : SceneWireFrame(std::move(transitioner), std::move(application)),
          se_(std::move(se)),
          alerts_(std::move(alerts)) {}

    // The scene's canvas, and who goes on once the terms are agreed to.
    void Attach(UIKit::UICanvas& canvas, ITermsAgreeSequence& termsAgreeSequence);

    void TransiteToCharacterSelect() { FadeTo("FirstCharacterSelect"); }
    // OK goes on; so does the back key.
    void ShowAttention(std::function<void()> onOK);
    void ShowTermOfUse();
    // The terms, once shown and still: declined (the game restarts). The attention notice:
    // answered OK.
    void Back();

    const std::shared_ptr<TermsViewController>& Terms() const { return termsViewController_; }

private:
    std::shared_ptr<ISEPlayable> se_;
    std::shared_ptr<ISystemAlertPresenter> alerts_;
    UIKit::UICanvas* canvas_ = nullptr;
    ITermsAgreeSequence* termsAgreeSequence_ = nullptr;
    std::shared_ptr<TermsViewController> termsViewController_;
    std::shared_ptr<IPresentedAlert> attention_;
    std::function<void()> onAttentionOK_;
};

}  // namespace Velmora::Presentation
