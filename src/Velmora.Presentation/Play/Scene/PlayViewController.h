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
    // The plain judgement label until the hit effects bring their own.
    void ShowJudgement(NoteResult result);

private:
    IPlayViewDelegate* delegate_ = nullptr;
    std::function<void(PlayViewController&)> onViewLoaded_;
    bool fever_ = false;
};

// The judgement of each note on the play view's label.
class PlainJudgementLabel final : public INoteResultPresenter {
public:
    explicit PlainJudgementLabel(std::shared_ptr<PlayViewController> view) : view_(std::move(view)) {}
    void DisplayNoteResult(NoteResult result) override { view_->ShowJudgement(result); }

private:
    std::shared_ptr<PlayViewController> view_;
};

}  // namespace Velmora::Presentation
