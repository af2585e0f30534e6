#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <SDL_keycode.h>

#include "Platform/Animation/AnimationTypes.h"
#include "Platform/Headless/HeadlessHost.h"
#include "Platform/Render/RenderTypes.h"
#include "Platform/Render/Text.h"
#include "Platform/Render3D/Render3D.h"
#include "Platform/UI/UITypes.h"
#include "UIKit/Alert/UIAlertView.h"
#include "UIKit/Controls/UITitledButton.h"
#include "UIKit/UIKitTypes.h"
#include "Velmora.AppMain/Composition/ApplicationInstaller.h"
#include "Velmora.AppMain/Scenes/GameTypes.h"
#include "Velmora.AppMain/Scenes/SceneInstallers.h"
#include "Velmora.Domain/Repositories/IUserRepository.h"
#include "Velmora.Domain/UseCases/Session/ISessionUseCase.h"
#include "Velmora.Presentation/Shell/ISystemAlertPresenter.h"
#include "Velmora.Presentation/Transitions/SceneTransitioner.h"
#include "support/ScratchDirectory.h"

namespace Velmora::AppMain::Testing {

inline void RegisterShellTestTypes() {
    static const bool registered = [] {
        Platform::TypeRegistry& types = Platform::TypeRegistry::Default();
        Platform::RegisterRenderTypes(types);
        Platform::RegisterRender3DTypes(types);
        Platform::RegisterUITypes(types);
        Platform::RegisterAnimationTypes(types);
        UIKit::RegisterUIKitTypes(types);
        RegisterGameTypes(types);
        return true;
    }();
    (void)registered;
}

// The application's options over a scratch directory and the shipped resources.
inline ApplicationOptions ScratchOptions(const Velmora::Testing::ScratchDirectory& scratch) {
    ApplicationOptions options;
    options.dataDirectory = scratch.Path() / "data";
    options.preferencesDirectory = scratch.Path() / "config";
    options.deviceLanguage = [] { return Platform::SystemLanguage::English; };
    return options;
}

// The save as a second program would see it: opened from the file, then dropped.
struct SaveOnDisk {
    explicit SaveOnDisk(const ApplicationOptions& options) {
        InstallApplication(application, options);
        application.Initialize();
        LoadMasterData(application);
        application.Resolve<ISessionUseCase>()->CreateSession();
    }
    User& CurrentUser() { return *application.Resolve<IUserRepository>()->GetCurrentUser(); }
    int TutorialStatus() { return static_cast<int>(CurrentUser().TutorialStatus()); }
    // Moves the stored first-run flow on by `steps` steps.
    void Advance(int steps) {
        for (int i = 0; i < steps; ++i) CurrentUser().TutorialOnNext();
        application.Resolve<IUserRepository>()->UpdateUser(CurrentUser());
    }

    // As if the player last saw an older release note.
    void ForgetReleaseNotes() {
        CurrentUser().MarkReleaseNote("0.0.0");
        application.Resolve<IUserRepository>()->UpdateUser(CurrentUser());
    }

    Platform::Container application;
};

// The game as its executable runs it, headless: the boot scene composes the application and
// goes to the title. Frames move at 60 a second on the fixed clock.
class ShellGame {
public:
    // `configure` may change what the boot scene composes the application from.
    explicit ShellGame(const std::function<void(ShellInputs&)>& configure = {}) {
        RegisterShellTestTypes();
        inputs.application = ScratchOptions(scratch);
        inputs.report = &report;
        if (configure) configure(inputs);
        PlayPresenterInstaller noPlay = [](Platform::Container&) { throw std::logic_error("no play screen"); };
        Platform::SceneManager& scenes = host.GetEngine().Scenes();
        RegisterSceneInstallers(scenes, {host.Keys(), noPlay, &inputs});
        scenes.SetSceneList({"Boot"});
        scenes.LoadFirstSceneAlone();
    }

    // The boot scene's scope: the application's.
    Platform::Container& App() {
        Platform::Scene* boot = host.GetEngine().Scenes().GetScene("Boot");
        if (boot == nullptr) throw std::runtime_error("the boot scene is not loaded");
        return *host.GetEngine().Scenes().ScopeOf(*boot);
    }
    Presentation::SceneTransitioner& Transitioner() { return *App().Resolve<Presentation::SceneTransitioner>(); }
    std::vector<std::shared_ptr<Presentation::IPresentedAlert>> Alerts() {
        return App().Resolve<Presentation::ISystemAlertPresenter>()->Shown();
    }
    std::vector<std::string> LoadedScenes() {
        std::vector<std::string> names;
        for (Platform::Scene* scene : host.GetEngine().Scenes().LoadedScenes()) names.push_back(scene->Name());
        return names;
    }

    // Steps until `done` holds; false after `frames` frames without it.
    bool StepUntil(const std::function<bool()>& done, int frames = 300) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            host.Step();
        }
        return done();
    }
    // Until the scene is shown, fully visible and told so.
    bool WaitForScene(const std::string& name) {
        return StepUntil([&] {
            Platform::Scene* boot = host.GetEngine().Scenes().GetScene("Boot");
            return boot != nullptr && host.GetEngine().Scenes().ScopeOf(*boot)->IsInitialized() &&
                   Transitioner().CurrentScene() == name && !Transitioner().IsTransiting();
        });
    }
    bool WaitForAlert() {
        return StepUntil([&] {
            Platform::Scene* boot = host.GetEngine().Scenes().GetScene("Boot");
            return boot != nullptr && !Alerts().empty();
        });
    }
    // The newest alert's view: the last one found in the loaded scenes (each alert is a modal
    // window of its own, the newest made last).
    UIKit::UIAlertView& NewestAlertView() {
        UIKit::UIAlertView* newest = nullptr;
        for (Platform::Scene* scene : host.GetEngine().Scenes().LoadedScenes()) {
            for (Platform::GameObject* root : scene->RootObjects()) {
                for (UIKit::UIAlertView* view : root->GetComponentsInChildren<UIKit::UIAlertView>()) newest = view;
            }
        }
        if (newest == nullptr) throw std::runtime_error("no alert is shown");
        return *newest;
    }
    // The newest alert's "Title" or "Message".
    std::string AlertText(const char* part) {
        UIKit::UIAlertView& view = NewestAlertView();
        Platform::Text* text = std::string_view(part) == "Title" ? view.titleText : view.messageText;
        return text != nullptr ? text->GetText() : std::string();
    }
    // Presses the newest alert's button titled `title` once the alert has finished appearing
    // (it takes no input before), and lets it go (it blocks the screen while it leaves).
    void ChooseOnAlert(const std::string& title) {
        host.Step(kAlertAppearFrames);
        host.Click(AlertButtonPath(title));
        host.Step(kAlertAppearFrames);
    }
    std::string AlertButtonPath(const std::string& title) {
        UIKit::UIAlertView& view = NewestAlertView();
        for (int i = 0; i < view.ButtonCount(); ++i) {
            Platform::GameObject& button = view.ButtonAt(i)->Owner();
            if (button.ActiveInHierarchy() && host.TextOf(button.Path()) == title) return button.Path();
        }
        throw std::runtime_error("the alert has no button \"" + title + "\"");
    }
    static constexpr int kAlertAppearFrames = 30;

    // The prologue's terms: "Action0" declines, "Action1" agrees.
    static constexpr const char* kTermsActions =
        "QMModalItemHostingWindow/WrapContainer/TermsView/SafeArea/Sheet/Actions/";
    // Skips the prologue's story once it runs (its skip button shows then).
    void SkipPrologue() {
        const char* skip = "PrologueCanvas/SafeArea/Skip";
        if (!StepUntil([&] {
                const Platform::GameObject* button = host.Find(skip);
                return button != nullptr && button->ActiveInHierarchy();
            }))
            throw std::runtime_error("the prologue's story did not start");
        host.Click(skip);
    }
    // Presses an answer of the terms once they have finished appearing.
    void AnswerTerms(bool agree) {
        const std::string path = std::string(kTermsActions) + (agree ? "Action1" : "Action0");
        if (!StepUntil([&] { return host.Find(path) != nullptr; })) throw std::runtime_error("no terms are shown");
        host.Step(kAlertAppearFrames);
        host.Click(path);
        host.Step(kAlertAppearFrames);
    }

    // Once home shows, presses its play button for the stage its music select shows (after the
    // wheel has settled); throws when home or the button does not come.
    void PressPlayAtHome() {
        if (!WaitForScene("Home")) throw std::runtime_error("home did not show");
        const char* play = "HomeCanvas/WrapContainer/HomeStackView/MusicSelectView/Detail/PlayView/Button";
        if (!StepUntil([&] { return host.Find(play) != nullptr; })) throw std::runtime_error("home has no play button");
        host.Step(30);
        host.Click(play);
    }

    void Back() {
        host.KeyPress(SDLK_ESCAPE);
        host.Step();
    }

    Velmora::Testing::ScratchDirectory scratch;
    StartupReport report;
    ShellInputs inputs;
    Platform::HeadlessHost host{{1280, 720}};
};

}  // namespace Velmora::AppMain::Testing
