#pragma once

#include <functional>
#include <memory>

#include "UIKit/UIViewController.h"
#include "Velmora.Domain/UseCases/MusicScore/PlayOutputs.h"
#include "Velmora.Presentation/Play/Scene/PlaySceneViewDelegates.h"
#include "Velmora.Presentation/Play/Scene/PlaySceneViews.h"

namespace Velmora::Presentation {

// The play's overlay while the notes run. As a fever output it shows the fever decoration
// while the fever is on (the fever chance is the gauge's business). Its appearance starts
// the music (OnPlayViewShowEnd).
class PlayViewController final : public UIKit::UIViewController<PlayView>, public IFeverOutput {
public:
    PlayViewController();
    void SetDelegate(IPlayViewDelegate* delegate) { delegate_ = delegate; }
    // Builds the children (the HUD) once the view has loaded.
    void SetOnViewLoaded(std::function<void(PlayViewController&)> build) { onViewLoaded_ = std::move(build); }

    void ViewDidLoad() override;
    void ViewDidAppear() override;

    void TriggerFeverChance(bool) override {}
    void TriggerFever(bool on) override;

private:
    IPlayViewDelegate* delegate_ = nullptr;
    std::function<void(PlayViewController&)> onViewLoaded_;
    bool fever_ = false;
};

}  // namespace Velmora::Presentation
