#pragma once

#include <functional>
#include <memory>

#include "UIKit/UIViewController.h"
#include "Velmora.Domain/UseCases/MusicScore/PlayOutputs.h"
#include "Velmora.Presentation/Play/Hud/HudOverlayController.h"
#include "Velmora.Presentation/Play/Scene/PlaySceneViewDelegates.h"
#include "Velmora.Presentation/Play/Scene/PlaySceneViews.h"

namespace Velmora::Presentation {

// The play's overlay while the notes run. As a fever output it shows the fever decoration
// while the fever is on (the fever chance is the gauge's business). Its appearance starts
// the music (OnPlayViewShowEnd).
//
// Its fever decoration joins the HUD's warm-up (IHudOverlay): drawn too faint to see in the
// first frames the play view shows, so that its picture and texts are ready before the fever.
class PlayViewController final : public UIKit::UIViewController<PlayView>, public IFeverOutput, public IHudOverlay {
public:
    PlayViewController();
    void SetDelegate(IPlayViewDelegate* delegate) { delegate_ = delegate; }
    // Builds the children (the HUD) once the view has loaded.
    void SetOnViewLoaded(std::function<void(PlayViewController&)> build) { onViewLoaded_ = std::move(build); }

    void ViewDidLoad() override;
    void ViewDidAppear() override;

    void TriggerFeverChance(bool) override {}
    void TriggerFever(bool on) override;

    void BeginWarmUp() override;
    void EndWarmUp() override;

private:
    IPlayViewDelegate* delegate_ = nullptr;
    std::function<void(PlayViewController&)> onViewLoaded_;
    bool fever_ = false;
    bool warming_ = false;
    float restingAlpha_ = 1.0f;
};

}  // namespace Velmora::Presentation
