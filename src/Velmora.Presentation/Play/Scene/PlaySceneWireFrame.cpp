/*
 * Puts the play's overlays on screen, takes them off again, and fades to other scenes. Apart from
 * the play view, which is handed in ready-made, each Show method makes a new controller, keeps it
 * in a member and passes it to Present. ShowRoot gives the canvases the root controllers that
 * Present adds to, so it comes first. SetDelegates must run before the pause, game over, full
 * combo or clear overlay is shown, because those methods dereference the delegate pointers
 * unchecked.
 */
#include "Velmora.Presentation/Play/Scene/PlaySceneWireFrame.h"

#include "Platform/Scene/GameObject.h"
#include "UIKit/UICanvas.h"
#include "Velmora.Presentation/Audio/ISEPlayable.h"
#include "Velmora.Presentation/Transitions/FadeTransition.h"

namespace Velmora::Presentation {

PlaySceneWireFrame::PlaySceneWireFrame(std::shared_ptr<SceneTransitioner> transitioner,
                                       std::shared_ptr<IApplicationiWireFrame> application, Views views)
    : SceneWireFrame(std::move(transitioner), std::move(application)), views_(std::move(views)) {}

void PlaySceneWireFrame::Present(const UIKit::UIViewController<>::Ptr& controller, bool animated,
                                 Completion completion) {
    if (views_.overlayCanvas == nullptr) return;
    views_.overlayCanvas->RootViewController()->PresentChildController(controller, animated, std::move(completion));
    // Every wrap container has one name; naming each after its view gives every overlay a path
    // of its own ("PlayCanvas/GamePauseViewWrap/GamePauseView/..."), for scripts and reports.
    if (!controller->IsViewLoaded()) return;
    // The search may find nothing or give back the view itself; neither is renamed, so the view
    // keeps its own name.
    UIKit::UIView* wrap = views_.overlayCanvas->FindWrapContainer(*controller->View());
    if (wrap == nullptr || wrap == controller->View()) return;
    wrap->Owner().SetName(controller->TemplateName() + "Wrap");
}

void PlaySceneWireFrame::ShowRoot() {
    if (views_.overlayCanvas != nullptr)
        views_.overlayCanvas->SetRootViewController(std::make_shared<UIKit::UICanvasController>());
    if (views_.cutinCanvas != nullptr)
        views_.cutinCanvas->SetRootViewController(std::make_shared<UIKit::UICanvasController>());
    if (views_.showInput) views_.showInput();
}

void PlaySceneWireFrame::ShowPlayView() {
    Present(views_.playViewController, true);
}

// A play view without a parent is not on screen, so hiding it before it is shown does nothing.
void PlaySceneWireFrame::HidePlayView() {
    if (views_.playViewController->Parent() != nullptr) views_.playViewController->Dismiss(true);
}

// The pointer is kept after the tutorial closes, which is why Back also asks for its parent.
void PlaySceneWireFrame::ShowTutorial(ITutorialViewDelegate& delegate) {
    tutorial_ = std::make_shared<TutorialViewController>(&delegate);
    Present(tutorial_, true);
}

// The completion goes to one place only: to the stage's appear if there is one, otherwise to the
// card's own presentation. Without a model source the card gets the defaults: Normal difficulty,
// no title and no art.
void PlaySceneWireFrame::ShowIntro(Completion completeAction) {
    intro_ = std::make_shared<GameIntroViewController>(views_.introModel ? views_.introModel() : GameIntroViewModel{});
    if (views_.stageAppear) {
        Present(intro_, true);
        views_.stageAppear(std::move(completeAction));
    } else {
        Present(intro_, true, std::move(completeAction));
    }
}

// With no intro up, the completion runs at once, so a caller waiting on it still moves on. The
// member is emptied before the dismissal, so a second call takes that short path.
void PlaySceneWireFrame::HideIntro(Completion completion) {
    if (!intro_) {
        if (completion) completion();
        return;
    }
    auto intro = std::move(intro_);
    intro->Dismiss(true, std::move(completion));
}

void PlaySceneWireFrame::ShowPause() {
    pause_ = std::make_shared<GamePauseViewController>(*delegates_.pause, *views_.sounds);
    Present(pause_, false);
}

// Emptying the member first means Back stops seeing a pause as soon as the dismissal starts, not
// when it ends.
void PlaySceneWireFrame::HidePause() {
    if (!pause_) return;
    auto pause = std::move(pause_);
    pause->Dismiss(true);
}

void PlaySceneWireFrame::ShowGameOver() {
    gameOver_ = std::make_shared<GameOverViewController>(*delegates_.gameOver);
    Present(gameOver_, false);
}

// There is no matching Hide: the controller dismisses itself when its animation is over.
void PlaySceneWireFrame::ShowFullCombo(bool allFantastic) {
    fullCombo_ = std::make_shared<GameFullComboViewController>(*delegates_.fullCombo, *views_.sounds, allFantastic);
    Present(fullCombo_, true);
}

void PlaySceneWireFrame::ShowGameClear() {
    clear_ = std::make_shared<GameClearViewController>(*delegates_.clear, *views_.jingle, *views_.timer);
    Present(clear_, true);
}

void PlaySceneWireFrame::TransiteToHome() {
    FadeTo("Home");
}

void PlaySceneWireFrame::TransiteToPlayRsult() {
    transitioner->Transition<WhiteFadeTransition>("PlayResult", false);
}

void PlaySceneWireFrame::ReloadScene() {
    FadeTo("Play");
}

// Gives the back key to the first overlay that applies, in the order pause, tutorial, game over.
// True means the key was used up, even when nothing happened because the overlay was still moving;
// false leaves it to the caller.
bool PlaySceneWireFrame::Back() {
    if (pause_) {
        // No tap sound here, since Resume plays it itself. A press during a running resume is
        // ignored there but still counts as used.
        pause_->Resume(true);
        return true;
    }
    if (tutorial_ && tutorial_->Parent() != nullptr) {
        if (Moving(*tutorial_)) return true;
        views_.sounds->PlayTap();
        tutorial_->OnClose();
        return true;
    }
    if (gameOver_) {
        // A press while the card is coming or going is swallowed, so it cannot retire in the
        // middle of a transition.
        if (Moving(*gameOver_)) return true;
        views_.sounds->PlayTap();
        delegates_.gameOver->OnRetire();
        return true;
    }
    return false;
}

}  // namespace Velmora::Presentation
