/*
 * Wires the home scene's container and then starts its delegate. The wire frame receives a table
 * of factories instead of finished screens, and each factory resolves what its screen needs when
 * it is called. That breaks a circle: the music select needs the presenter as its view delegate,
 * the presenter needs the wire frame, and the wire frame is what shows the music select. The
 * release notes take a side path, through a small view delegate that feeds them from the home use
 * case.
 */
#include "Platform/Input/Keyboard.h"
#include "Platform/Timing/FrameScheduler.h"
#include "Platform/UI/FocusNavigator.h"
#include "UIKit/UICanvas.h"
#include "Velmora.AppMain/Scenes/HomeSceneDelegate.h"
#include "Velmora.AppMain/Scenes/SceneStart.h"
#include "Velmora.AppMain/Scenes/ShellSceneInstallers.h"
#include "Velmora.Presentation/Achievement/AchievementScreens.h"
#include "Velmora.Presentation/Assets/ISpriteCacheManagement.h"
#include "Velmora.Presentation/CharacterSelect/CharacterSelectScreens.h"
#include "Velmora.Presentation/Home/HomePresenter.h"
#include "Velmora.Presentation/Info/InfoScreens.h"
#include "Velmora.Presentation/Info/ReleaseNoteViewController.h"
#include "Velmora.Presentation/MusicSelect/MusicSelectViewController.h"
#include "Velmora.Presentation/PlayResult/PlayResultNoticeViewControllers.h"
#include "Velmora.Presentation/Preferences/PreferenceScreens.h"

namespace Velmora::AppMain {

using Platform::Container;
using namespace SceneStart;
namespace P = Velmora::Presentation;

namespace {

// The scheduler, keyboard, focus navigator and sprite cache are passed as raw pointers taken from
// temporary shared pointers. They stay valid only while something else, such as the container,
// keeps those instances alive.
std::shared_ptr<UIKit::UIViewController<>> MakeMusicSelect(Container& c) {
    P::MusicSelectViewController::Collaborators collaborators;
    collaborators.viewDelegate = c.Resolve<P::IMusicSelectViewDelegate>();
    collaborators.bgm = c.Resolve<P::IBGMPlayable>();
    collaborators.se = c.Resolve<P::ISEPlayable>();
    collaborators.scheduler = c.Resolve<Platform::FrameScheduler>().get();
    collaborators.keyboard = c.Resolve<Platform::Keyboard>().get();
    collaborators.focus = c.Resolve<Platform::FocusNavigator>().get();
    auto alerts = c.Resolve<P::ISystemAlertPresenter>();
    // Asked anew at each call, so keys are blocked exactly while an alert is up. The lambda owns a
    // share of the presenter and can outlive this function.
    collaborators.keysBlocked = [alerts] { return !alerts->Shown().empty(); };
    collaborators.spriteCache = c.Resolve<P::ISpriteCacheManagement>().get();
    return std::make_shared<P::MusicSelectViewController>(std::move(collaborators));
}

// Hands the release-note screen the notes of the player's language when it first loads.
class HomeReleaseNotes final : public P::IReleaseNoteViewDelegate {
public:
    explicit HomeReleaseNotes(std::shared_ptr<HomeUseCase> useCase) : useCase_(std::move(useCase)) {}
    void OnDidLoadReleaseNote(P::ReleaseNoteViewController& controller) override {
        std::vector<Platform::ResourceFolder::TextResource> texts;
        // Copies name and text into the resource type the controller takes, in the order the use
        // case gives them. With no notes the controller receives an empty list.
        for (const ReleaseNote& note : useCase_->GetAllReleaseNote()) texts.push_back({note.name, note.text});
        controller.SetReleaseNotes(std::move(texts));
        // Marked after the hand-over, so an exception while the list is built leaves the notes
        // unmarked.
        useCase_->MarkReleaseNote();
    }

private:
    std::shared_ptr<HomeUseCase> useCase_;
};

// The screens the home shows. Those left empty say "Coming Soon!".
P::HomeScreens HomeScreens() {
    P::HomeScreens screens;
    screens.musicSelect = MakeMusicSelect;
    screens.characterSelect = P::MakeCharacterSelectViewController;
    screens.characterPortrait = P::MakeCharacterPortraitViewController;
    screens.unitComplete = P::MakeUnitCompleteViewController;
    screens.preferences = P::MakePreferenceViewController;
    screens.musicStageAchievement = P::MakeMusicStageAchievementViewController;
    // These factories ignore the container because the screens they make take no collaborators.
    screens.license = [](Container&) { return P::MakeLicenseViewController(); };
    screens.termsOfUse = [](Container&) { return P::MakeTermsOfUseViewController(); };
    screens.tutorial = [](Container&) { return P::MakeTutorialViewController(); };
    screens.releaseNote = [](Container& c) {
        // The controller gets a bare pointer to the delegate, so the instance resolved here has to
        // be kept alive elsewhere for as long as the screen may call it.
        return P::MakeReleaseNoteViewController(c.Resolve<HomeReleaseNotes>().get());
    };
    return screens;
}

}  // namespace

void InstallHomeScene(Platform::SceneContext& context) {
    Container& scope = context.container;
    // A plain pointer for the canvas lookup below; the scene must outlive the wire frame that
    // holds that lookup.
    Platform::Scene* scene = &context.scene;
    scope.Bind<P::HomeScreens>().AsSelf().FromInstance(std::make_shared<P::HomeScreens>(HomeScreens()));
    scope.Bind<HomeReleaseNotes>().AsSelf().FromFactory(
        [](Container& c) { return std::make_shared<HomeReleaseNotes>(c.Resolve<HomeUseCase>()); });
    // One wire frame serves three interfaces, and AsSelf is needed as well because the delegate
    // resolves the concrete type.
    scope.Bind<P::HomeSceneWireFrame>()
        .As<P::IHomeSceneWireFrame, P::ICharacterSelectWireFrame, P::ICharacterPortraitWireFrame>()
        .AsSelf()
        .FromFactory([scene](Container& c) {
            P::HomeSceneWireFrame::Collaborators collaborators;
            collaborators.sceneTransitioner = c.Resolve<P::SceneTransitioner>();
            collaborators.applicationWireFrame = c.Resolve<P::IApplicationiWireFrame>();
            // Looked up at each call, not at binding time, so the canvas may be added to the scene
            // later. It checks the root objects themselves and not their children; the first
            // canvas wins, and null means there is none.
            collaborators.canvas = [scene]() -> UIKit::UICanvas* {
                for (Platform::GameObject* root : scene->RootObjects()) {
                    if (auto* canvas = root->GetComponent<UIKit::UICanvas>()) return canvas;
                }
                return nullptr;
            };
            // The wire frame keeps the container's address, so the container must outlive it.
            collaborators.context = &c;
            collaborators.se = c.Resolve<P::ISEPlayable>();
            collaborators.screens = *c.Resolve<P::HomeScreens>();
            return std::make_shared<P::HomeSceneWireFrame>(std::move(collaborators));
        });
    scope.Bind<P::HomePresenter>().As<P::IMusicSelectViewDelegate>().AsSelf().FromFactory([](Container& c) {
        return std::make_shared<P::HomePresenter>(c.Resolve<P::IHomeSceneWireFrame>(), c.Resolve<HomeUseCase>(),
                                                  c.Resolve<MusicSelectUseCase>(), c.Resolve<IPlaySessionUseCase>(),
                                                  c.Resolve<P::IApplicationiWireFrame>());
    });
    // Placed after the bindings because the callback resolves the wire frame bound above.
    StartDelegate<HomeSceneDelegate>(context, [](HomeSceneDelegate& d, Container& c) {
        d.Inject(c.Resolve<P::HomeSceneWireFrame>(), c.Resolve<P::AssetManager>(), c.Resolve<HomeUseCase>(),
                 c.Resolve<P::IBGMPlayable>(), *c.Resolve<Platform::FrameScheduler>());
    });
}

}  // namespace Velmora::AppMain
