/*
 * Drives the home scene's screens in three ways: pushed on the stack that ShowRoot builds,
 * presented modally from the canvas's root controller, or, for the unit-complete screen, shown on
 * that root beside the stack. Factories that need only the scene's container go through Make,
 * whose null result makes the caller drop the request. ShowRoot has to succeed before pushes and
 * the back key have any effect. Back deals with a live unit-complete screen before it touches the
 * stack.
 */
#include "Velmora.Presentation/Scenes/HomeSceneWireFrame.h"

#include "Foundation/Log/Log.h"
#include "Platform/Scene/GameObject.h"
#include "UIKit/NotImplementedError.h"
#include "UIKit/UICanvas.h"
#include "UIKit/UIViewBundle.h"
#include "Velmora.Presentation/Assets/LocalizeHelper.h"

namespace Velmora::Presentation {

namespace {

// The home's own view templates, found after the main repository's.
constexpr const char* kRepository = "UI/Home/HomeViews";

}  // namespace

HomeSceneWireFrame::HomeSceneWireFrame(Collaborators collaborators)
    : SceneWireFrame(std::move(collaborators.sceneTransitioner), std::move(collaborators.applicationWireFrame)),
      canvas(std::move(collaborators.canvas)),
      context(collaborators.context),
      se(std::move(collaborators.se)),
      screens(std::move(collaborators.screens)),
      stackTemplate(std::move(collaborators.stackTemplate)) {}

HomeSceneWireFrame::~HomeSceneWireFrame() = default;

UIKit::UIViewController<>* HomeSceneWireFrame::CanvasRoot() {
    // The canvas is looked up afresh on each call and not cached; an unset lookup function is
    // treated like one that finds nothing.
    UIKit::UICanvas* found = canvas ? canvas() : nullptr;
    if (found == nullptr) {
        Foundation::Log::Warning(
            "HomeSceneWireFrame : the home scene has no UICanvas; is its root UI/Home/HomeCanvas?");
        return nullptr;
    }
    return found->RootViewController().get();
}

std::shared_ptr<UIKit::UIViewController<>> HomeSceneWireFrame::Make(const ScreenFactory& factory, const char* what) {
    // A missing container is reported like an unset factory, as no factory can run without it.
    if (!factory || context == nullptr) {
        Foundation::Log::Exception(UIKit::NotImplementedError(std::string("NotImplementedException: ") + what));
        return nullptr;
    }
    return factory(*context);
}

void HomeSceneWireFrame::ShowRoot() {
    UIKit::UIViewController<>* root = CanvasRoot();
    // Made before the root is tested, so one call reports both a missing canvas and a missing
    // screen.
    auto musicSelect = Make(screens.musicSelect, "music select");
    if (root == nullptr || musicSelect == nullptr) return;
    // Added ahead of the stack, whose view template comes from this repository.
    UIKit::UIViewBundle::Main().AddRepository(kRepository);
    rootViewController = std::make_shared<UIKit::StackViewController>();
    rootViewController->SetTemplateName(stackTemplate);
    rootViewController->Init(musicSelect);
    root->Show(rootViewController, true);
    contextController = std::make_unique<UIKit::StackedContextController>(Application(), *se, rootViewController.get());
}

void HomeSceneWireFrame::Push(const ScreenFactory& factory, const char* what) {
    // Without a stack the factory is not even called, so no screen is made that could not be
    // shown.
    if (!rootViewController) return;
    if (auto controller = Make(factory, what)) rootViewController->Push(controller, true);
}

void HomeSceneWireFrame::Present(const ScreenFactory& factory, const char* what) {
    // Needs the canvas's root and not the stack, and checks it before making the screen.
    UIKit::UIViewController<>* root = CanvasRoot();
    if (root == nullptr) return;
    if (auto controller = Make(factory, what)) root->PresentModally(controller, true);
}

void HomeSceneWireFrame::ShowCharacterSelect() {
    Push(screens.characterSelect, "character select");
}

void HomeSceneWireFrame::ShowPreferences() {
    Push(screens.preferences, "preferences");
}

void HomeSceneWireFrame::ShowMusicStageAchievement() {
    Push(screens.musicStageAchievement, "achievements");
}

void HomeSceneWireFrame::ShowCharacterPortrait(int mstCharVariantId) {
    // This factory also takes the variant id, so it cannot go through Push. When it is unset, Make
    // gets an empty factory just for its logging, and the null it returns is dropped.
    if (!screens.characterPortrait) {
        Make({}, "character portrait");
        return;
    }
    if (rootViewController && context != nullptr)
        rootViewController->Push(screens.characterPortrait(*context, mstCharVariantId), true);
}

void HomeSceneWireFrame::ShowLicense() {
    Push(screens.license, "licenses");
}

void HomeSceneWireFrame::ShowTutorial() {
    Present(screens.tutorial, "tutorial");
}

void HomeSceneWireFrame::ShowTermsOfUse() {
    Present(screens.termsOfUse, "terms of use");
}

void HomeSceneWireFrame::ShowReleaseNote() {
    // Played before the factory is tried, so the tap sounds even when there is no screen to
    // present.
    se->PlayTap();
    Present(screens.releaseNote, "release notes");
}

void HomeSceneWireFrame::ShowReleaseNote(const std::vector<ReleaseNote>& notes) {
    // The factory alone decides: when it is set, the notes passed in are ignored. Otherwise the
    // last note is shown, which relies on the list running from oldest to newest; of three notes
    // that is notes[2], and an empty list shows nothing.
    if (screens.releaseNote) {
        ShowReleaseNote();
        return;
    }
    if (notes.empty()) return;
    application->ShowSystemAlert(LocalizeHelper::Get("release_note_title"), notes.back().text, {}, true);
}

void HomeSceneWireFrame::ShowLanguageChangeAlert(std::function<void()> onOK) {
    application->ShowSystemAlertConfirm(LocalizeHelper::Get("settings_change_language_title"),
                                        LocalizeHelper::Get("settings_change_language_body"), std::move(onOK));
}

void HomeSceneWireFrame::ShowUnitComplete() {
    UIKit::UIViewController<>* root = CanvasRoot();
    if (root == nullptr) return;
    auto controller = Make(screens.unitComplete, "unit complete");
    if (controller == nullptr) return;
    // Remembered apart from the stack, so that Back can close this screen first.
    completeViewController = controller;
    root->Show(controller, true);
}

void HomeSceneWireFrame::BackToRoot() {
    if (rootViewController && !rootViewController->ViewControllers().empty())
        rootViewController->PopToViewController(rootViewController->ViewControllers().front(), true);
}

void HomeSceneWireFrame::Dispose() {
    // The back-key controller was given a raw pointer to the stack, so it goes before the stack
    // does.
    contextController.reset();
    completeViewController.reset();
    rootViewController.reset();
}

void HomeSceneWireFrame::Back() {
    if (!contextController) return;
    // The unit-complete screen sits above the stack; once it has closed itself its view is gone.
    if (completeViewController) {
        // The order matters: the view is only reached through View() once it is known to be
        // loaded.
        const bool alive = completeViewController->IsViewLoaded() && !completeViewController->IsBeingDismissed() &&
                           !completeViewController->View()->Owner().IsDestroyPending();
        if (alive) {
            se->PlayTap();
            completeViewController->Dismiss(true);
            // Let go as soon as the dismissal starts, so the next back press reaches the stack.
            completeViewController.reset();
            return;
        }
        // The screen has already closed, so only the stale reference is dropped and this same
        // press goes on to the stack.
        completeViewController.reset();
    }
    contextController->Backward();
}

}  // namespace Velmora::Presentation
