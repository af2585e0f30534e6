/*
 * Fills the boot scene's container with the application's bindings and adds one last object that
 * starts the shell. Installing and starting are separate steps: InstallBootScene binds and finds
 * the delegate, while the start function runs only when Starter is initialised. That function
 * gathers the delegate's collaborators from the container, injects them, sets the process-wide UI
 * and video defaults and then initialises the delegate. If the collaborators can't be gathered,
 * the start ends there with the failure logged.
 */
#include "Foundation/Log/Log.h"
#include "Platform/Animation/Tween.h"
#include "Platform/Audio/AudioEngine.h"
#include "Platform/Core/Application.h"
#include "Platform/Localization/LocalizationTable.h"
#include "Platform/Render/RenderDevice.h"
#include "Platform/Render/Text.h"
#include "Platform/Render/UIRenderer.h"
#include "Platform/Services/AnalyticsService.h"
#include "Platform/Templates/TemplateLoader.h"
#include "Platform/Video/VideoPlayer.h"
#include "UIKit/IUISoundPlayable.h"
#include "UIKit/UIContext.h"
#include "UIKit/UIViewBundle.h"
#include "UIKit/UIViewController.h"
#include "Velmora.AppMain/Application/ApplicationDelegate.h"
#include "Velmora.AppMain/Composition/ApplicationInstaller.h"
#include "Velmora.AppMain/Scenes/ShellSceneInstallers.h"
#include "Velmora.Data/Master/MasterDataStore.h"
#include "Velmora.Presentation/Assets/AssetManager.h"
#include "Velmora.Presentation/Assets/LocalizeHelper.h"

namespace Velmora::AppMain {

using Platform::Container;

namespace {

// The view repositories of the game's screens, found after the framework's (UI/UIViewRepository).
constexpr const char* kGameViewRepositories[] = {"UI/Info/InfoViews"};

// Runs last when the scope is initialised, so that every single instance of the application
// exists and is initialised before start-up uses it.
class Starter {
public:
    // Only stores the function, so that making the object starts nothing.
    explicit Starter(std::function<void()> start) : start_(std::move(start)) {}
    void Initialize() { start_(); }

private:
    std::function<void()> start_;
};

// Goes through the scene's root objects in order and takes the first delegate found. It throws
// rather than return null, so callers need no check.
ApplicationDelegate& FindDelegate(Platform::Scene& scene) {
    for (Platform::GameObject* root : scene.RootObjects()) {
        if (auto* found = root->GetComponent<ApplicationDelegate>()) return *found;
    }
    throw std::logic_error("the boot scene \"" + scene.Name() + "\" has no ApplicationDelegate");
}

// The analytics dependency check; its answer only reaches the service and the log.
void StartAnalytics(Platform::AnalyticsService& service) {
    // The callback holds the service by reference, so the service has to live until the answer
    // arrives. Collection is switched on only for the Available status.
    service.CheckAndFixDependencies([&service](Platform::AnalyticsDependencyStatus status) {
        if (status == Platform::AnalyticsDependencyStatus::Available) {
            service.SetAnalyticsCollectionEnabled(true);
            service.SetUserProperty("environment", "production");
            Foundation::Log::Debug("Analytics: collection enabled");
        } else {
            Foundation::Log::Error("Analytics: could not resolve all dependencies (status {})",
                                   static_cast<int>(status));
        }
    });
}

// The lambdas below capture shared pointers by value, so each keeps its service alive for as long
// as the delegate keeps the lambda.
ApplicationDelegate::Collaborators DelegateCollaborators(Container& c, const ShellInputs& inputs) {
    auto localization = c.Resolve<Platform::LocalizationTable>();
    auto app = c.Resolve<Platform::Application>();
    auto scenes = c.Resolve<Platform::SceneManager>();
    auto analytics = c.Resolve<Platform::AnalyticsService>();
    auto masterData = c.Resolve<Data::MasterDataStore>();
    auto assets = c.Resolve<Presentation::AssetManager>();

    ApplicationDelegate::Collaborators d;
    d.wireFrame = c.Resolve<Presentation::IApplicationiWireFrame>();
    d.transitioner = c.Resolve<Presentation::SceneTransitioner>();
    d.sessionUseCase = c.Resolve<ISessionUseCase>();
    d.errorHandler = c.Resolve<ErrorHandler>();
    // A raw pointer: the local shared pointer ends with this function, so the container's single
    // AssetManager must outlive the delegate's use of it.
    d.assetSource = assets.get();
    d.loadMasterData = [masterData](Language language) { masterData->LoadWithLanguage(language); };
    d.language = c.Resolve<ILanguageUseCase>();
    d.setTargetFrameRate = [app](int fps) { app->SetTargetFrameRate(fps); };
    d.startAnalytics = [analytics] { StartAnalytics(*analytics); };
    // A language change has to reach the table, the text renderer and the localize helper
    // together, or they would disagree on the language.
    d.setTextLanguage = [localization](std::string_view name) {
        localization->SetLanguage(name);
        Platform::Text::SetCurrentLanguage(std::string(name));
        Presentation::LocalizeHelper::Install(*localization);
    };
    d.setDefaultModalWindow = [](std::string name) {
        UIKit::UIViewController<>::SetDefualtModalWindow(std::move(name));
    };
    d.installAssetSource = [](UIKit::IAssetSource& source) {
        UIKit::UIContext::Main().Install(source);
        // The game's screens ship their view templates beside the framework's own.
        UIKit::UIViewBundle::SetDefaultRepositories(
            {std::begin(kGameViewRepositories), std::end(kGameViewRepositories)});
    };
    // Clears the process-wide state that points into this application. The video output, for one,
    // holds raw pointers to the renderer, template folder and audio engine.
    d.forgetGlobals = [] {
        Platform::VideoPlayer::SetDefaultOutput({});
        UIKit::UIViewBundle::SetDefaultRepositories({});
        UIKit::UIContext::Main().Reset();
        Presentation::LocalizeHelper::Reset();
    };
    // Hands out copies of the names, so no scene pointer leaves this function.
    d.loadedScenes = [scenes] {
        std::vector<std::string> names;
        for (Platform::Scene* scene : scenes->LoadedScenes()) names.push_back(scene->Name());
        return names;
    };
    d.report = inputs.report;
    return d;
}

}  // namespace

void InstallBootScene(Platform::SceneContext& context, const ShellInputs& inputs) {
    Container& application = context.container;
    InstallApplication(application, inputs.application);
    InstallShell(application, inputs.shell);
    // Copied because inputs is const. The resources are always those of the application, whatever
    // inputs.audio held.
    AudioOptions audio = inputs.audio;
    audio.resources = inputs.application.resources;
    InstallAudio(application, audio);
    // Runs after the standard bindings, so that it sees them all; an empty function is skipped.
    if (inputs.overrides) inputs.overrides(application);

    // Looked up while installing, so a scene without a delegate fails here, before Starter is
    // bound.
    ApplicationDelegate& delegate = FindDelegate(context.scene);
    // The inputs are captured by value because the start function runs after this call has
    // returned. The delegate is held by reference and must still exist then.
    application.Bind<Starter>().AsSelf().FromFactory([&delegate, inputs](Container& c) {
        return std::make_shared<Starter>([&delegate, &c, inputs] {
            // Covers only the gathering and injection of the collaborators; an exception from the
            // lines after it passes on to the caller.
            try {
                delegate.Inject(DelegateCollaborators(c, inputs));
            } catch (const std::exception& error) {
                // Nothing of the shell exists to show an alert with: say why, and stop here.
                if (inputs.report != nullptr) inputs.report->failure = error.what();
                Foundation::Log::Exception(error);
                return;
            }
            UIKit::UIContext::Main().Install(*c.Resolve<UIKit::IUISoundPlayable>());
            UIKit::UIContext::Main().Install(*c.Resolve<Platform::TweenService>());
            // Films inside screens' templates (the tutorial's) play on the game's picture and sound.
            Platform::VideoPlayer::SetDefaultOutput({c.Resolve<Platform::UIRenderer>()->Device().Renderer(),
                                                     &c.Resolve<Platform::TemplateLoader>()->Folder(),
                                                     c.Resolve<Platform::AudioEngine>().get()});
            // Comes last, because start-up may already use the sounds, tweens and video output set
            // above.
            delegate.Initialize();
        });
    });
}

}  // namespace Velmora::AppMain
