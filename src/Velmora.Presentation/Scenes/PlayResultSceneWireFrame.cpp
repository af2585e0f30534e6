/*
 * Presents the result screen and its notices as children of the canvas's root controller, and
 * decides what a confirm or back press acts on. The latest notice is remembered together with a
 * function that performs its tap. SetCanvas has to run before a screen is presented, since Root
 * throws without a canvas. The screens are held weakly here, so each use first checks that its
 * screen still exists.
 */
#include "Velmora.Presentation/Scenes/PlayResultSceneWireFrame.h"

#include <stdexcept>

#include "UIKit/UICanvas.h"
#include "Velmora.Presentation/Assets/LocalizeHelper.h"
#include "Velmora.Presentation/PlayResult/PlayResultNoticeViewControllers.h"
#include "Velmora.Presentation/PlayResult/PlayResultViewController.h"
#include "Velmora.Presentation/Shell/AlertHelper.h"

namespace Velmora::Presentation {

PlayResultSceneWireFrame::PlayResultSceneWireFrame(std::shared_ptr<SceneTransitioner> transitioner,
                                                   std::shared_ptr<IApplicationiWireFrame> application,
                                                   std::shared_ptr<ISystemAlertPresenter> alerts,
                                                   Platform::Container& scene)
    : SceneWireFrame(std::move(transitioner), std::move(application)), alerts_(std::move(alerts)), scene_(scene) {
    AddPlayResultViews();
}

UIKit::UIViewController<>& PlayResultSceneWireFrame::Root() {
    if (canvas_ == nullptr) throw std::logic_error("the play result scene has no canvas");
    return *canvas_->RootViewController();
}

void PlayResultSceneWireFrame::Present(const UIKit::UIViewController<>::Ptr& controller, std::function<void()> tap) {
    // Screen and tap are replaced together, so the tap that ConfirmKey runs belongs to the notice
    // that Notice reports.
    notice_ = controller;
    noticeTap_ = std::move(tap);
    Root().PresentChildController(controller, true, {});
}

void PlayResultSceneWireFrame::ShowResult() {
    auto result = std::make_shared<PlayResultViewController>(scene_.Resolve<IPlayResultViewDelegate>());
    result_ = result;
    Root().PresentChildController(result, true, {});
}

void PlayResultSceneWireFrame::ShowStageUnlock(const PlayResultUnlockStageViewModel& unlock) {
    auto controller =
        std::make_shared<PlayResultStageUnlockViewController>(unlock, scene_.Resolve<IPlayResultViewDelegate>());
    // A raw pointer keeps the stored tap from owning the controller. It is followed only after
    // Notice has found that controller still alive.
    Present(controller, [raw = controller.get()] { raw->OnTap(); });
}

void PlayResultSceneWireFrame::ShowCharacterUnlock(const PlayResultUnlockCharacterViewModel& unlock) {
    auto controller = std::make_shared<PlayResultCharacterUnlockViewController>(
        unlock, scene_.Resolve<IPlayResultCharacterUnlockViewDelegate>());
    // Kept apart from notice_, so HideCharacterUnlock can still close this screen after a later
    // notice has taken that place.
    characterUnlock_ = controller;
    Present(controller, [raw = controller.get()] { raw->OnTap(); });
}

void PlayResultSceneWireFrame::ShowCharacterComplete() {
    auto controller =
        std::make_shared<PlayResultUnitCompleteViewController>(scene_.Resolve<IPlayResultUnitCompleteViewDelegate>());
    Present(controller, [raw = controller.get()] { raw->OnTap(); });
}

void PlayResultSceneWireFrame::ShowCharacterChangeView(std::function<void()> onOK, std::function<void()> onCancel) {
    // This goes through the alert presenter and is not recorded as a notice, so ConfirmKey and
    // Back take no account of it.
    AlertHelper::PresentOKCancelConfirm(*alerts_, LocalizeHelper::Get("result_character_change_title"),
                                        LocalizeHelper::Get("result_character_change_body"), std::move(onOK),
                                        std::move(onCancel));
}

void PlayResultSceneWireFrame::HideCharacterUnlock() {
    if (auto controller = characterUnlock_.lock()) controller->Dismiss(true);
    characterUnlock_.reset();
}

UIKit::UIViewController<>* PlayResultSceneWireFrame::Notice() const {
    const auto notice = notice_.lock();
    // A notice that is closing or has lost its parent no longer counts, so key presses then fall
    // to the result screen even if the controller still exists.
    if (!notice || !notice->IsViewLoaded() || notice->IsBeingDismissed() || notice->Parent() == nullptr) {
        return nullptr;
    }
    return notice.get();
}

void PlayResultSceneWireFrame::ConfirmKey() {
    if (Notice() != nullptr) {
        // The notice may present the next one: the tap runs on a copy.
        auto tap = noticeTap_;
        tap();
    } else if (auto result = result_.lock()) {
        result->SkipResultAnimation();
    }
}

void PlayResultSceneWireFrame::Back() {
    const auto result = result_.lock();
    // Home is chosen only with no notice in front and the buttons up. A press during the result
    // animation therefore skips it, and one made once the buttons are shown goes home.
    if (Notice() == nullptr && result && result->ButtonsShown()) {
        result->HomeButtonClicked();
    } else {
        ConfirmKey();
    }
}

}  // namespace Velmora::Presentation
