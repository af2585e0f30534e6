/*
 * Binds what stands around the scenes for the whole run, from transitions and system alerts to
 * error handling and assets. Whatever needs the boot scene keeps the SceneManager and the scene's
 * name and looks the scene up when called, so it finds the current one even after a reload.
 * ErrorHandler needs the wire frame, which in turn needs the transitioner, the alert presenter and
 * the analytics, so resolving the handler makes all of them.
 */
#include "Velmora.AppMain/Composition/ShellInstaller.h"

#include "Platform/Animation/Tween.h"
#include "Platform/Core/Application.h"
#include "Platform/Input/Keyboard.h"
#include "Platform/Render/UIRenderer.h"
#include "Platform/Resources/Resources.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/Templates/TemplateLoader.h"
#include "Platform/Timing/FrameScheduler.h"
#include "UIKit/UICanvas.h"
#include "Velmora.AppMain/Application/ErrorHandler.h"
#include "Velmora.AppMain/Composition/PlayTransitionInstaller.h"
#include "Velmora.Domain/Analytics/IAnalytics.h"
#include "Velmora.Domain/UseCases/Session/ISaveRecoveryUseCase.h"
#include "Velmora.Presentation/Assets/AssetManager.h"
#include "Velmora.Presentation/Shell/ApplicationiWireFrame.h"
#include "Velmora.Presentation/Shell/UIKitSystemAlertPresenter.h"
#include "Velmora.Presentation/Transitions/FadeTransition.h"
#include "Velmora.Presentation/Transitions/SceneTransitionDataSource.h"

namespace Velmora::AppMain {

using Platform::Container;
namespace P = Velmora::Presentation;

namespace {

// For callers that cannot go on without the boot scene. The alert presenter does its own lookup,
// because it accepts a missing one.
Platform::Scene& BootScene(Platform::SceneManager& scenes, const std::string& name) {
    Platform::Scene* boot = scenes.GetScene(name);
    if (boot == nullptr) throw std::logic_error("the boot scene \"" + name + "\" is not loaded");
    return *boot;
}

// T gives each fade a factory type of its own to be resolved by, while the component is looked up
// as FadeTransition whatever T is. For WhiteFadeTransition, then, the root of its template must
// carry a component that GetComponent finds as a FadeTransition.
template <class T>
void BindFadeFactory(Container& application, const ShellOptions& options, std::string templatePath) {
    application.Bind<P::SceneTransitionFactory<T>>().AsSelf().FromFactory(
        [options, templatePath = std::move(templatePath)](Container& c) {
            auto scenes = c.Resolve<Platform::SceneManager>();
            auto templates = c.Resolve<Platform::TemplateLoader>();
            auto tweens = c.Resolve<Platform::TweenService>();
            // The capture copies the shared pointers, the options and the path, so the factory
            // keeps the services alive and does not depend on the outer lambda.
            return std::make_shared<P::SceneTransitionFactory<T>>([=]() -> P::ISceneTransition* {
                Platform::GameObject& object =
                    BootScene(*scenes, options.bootScene).AddRoot(templates->Instantiate(templatePath));
                auto* transition = object.GetComponent<P::FadeTransition>();
                if (transition == nullptr) {
                    // The object already belongs to the boot scene; without this, each failed call
                    // would leave another root behind.
                    object.Destroy();
                    throw std::logic_error(templatePath + ": the root has no FadeTransition");
                }
                transition->Setup(*scenes, *tweens);
                return transition;
            });
        });
}

}  // namespace

void InstallSceneTransitions(Container& application, const ShellOptions& options) {
    // Bound by its interfaces, because the play transition asks for P::ITransitionDataSource each
    // time one is made.
    application.BindInterfacesTo<P::SceneTransitionDataSource>().AsTransient().FromFactory([](Container& c) {
        return std::make_shared<P::SceneTransitionDataSource>(c.Resolve<IPlaySessionRepository>());
    });
    BindFadeFactory<P::FadeTransition>(application, options, "UI/Shell/FadeTransition");
    BindFadeFactory<P::WhiteFadeTransition>(application, options, "UI/Shell/WhiteFadeTransition");
    InstallPlayTransition(application, options.bootScene);
}

void InstallShell(Container& application, const ShellOptions& options) {
    application.Bind<P::SceneTransitioner>().AsSelf().FromFactory(
        [](Container& c) { return std::make_shared<P::SceneTransitioner>(c); });
    application.Bind<Platform::TweenService>().AsSelf().FromFactory(
        [](Container& c) { return std::make_shared<Platform::TweenService>(*c.Resolve<Platform::FrameLoop>()); });
    application.Bind<P::UIKitSystemAlertPresenter>().As<P::ISystemAlertPresenter>().FromFactory(
        [options](Container& c) {
            auto scenes = c.Resolve<Platform::SceneManager>();
            // The presenter gets a function instead of a canvas, since the canvas belongs to the
            // boot scene and may be replaced along with it. The function answers null while the
            // scene, the object or its UICanvas is missing.
            return std::make_shared<P::UIKitSystemAlertPresenter>(
                *c.Resolve<Platform::Keyboard>(), [scenes, options]() -> UIKit::UICanvas* {
                    Platform::Scene* boot = scenes->GetScene(options.bootScene);
                    Platform::GameObject* canvas = boot != nullptr ? boot->Find(options.systemCanvas) : nullptr;
                    return canvas != nullptr ? canvas->GetComponent<UIKit::UICanvas>() : nullptr;
                });
        });
    application.BindInterfacesTo<P::ApplicationiWireFrame>().FromFactory([options](Container& c) {
        auto scenes = c.Resolve<Platform::SceneManager>();
        auto app = c.Resolve<Platform::Application>();
        P::ApplicationiWireFrame::Collaborators collaborators;
        collaborators.sceneTransitoner = c.Resolve<P::SceneTransitioner>();
        collaborators.systemCanvas = c.Resolve<P::ISystemAlertPresenter>();
        collaborators.analytics = c.Resolve<IAnalytics>();
        // The callbacks hold `scenes` and `app` as shared pointers, so both live at least as long
        // as the wire frame.
        collaborators.reloadBootScene = [scenes] { scenes->LoadFirstSceneAlone(); };
        collaborators.quit = [app] { app->Quit(); };
        // Asked on each call, so the answer is the scene active at that time and not the one
        // active when the wire frame was made.
        collaborators.urlTasks.scene = [scenes] { return scenes->ActiveScene(); };
        // This pointer and applicationPause below own nothing; the scheduler is kept by the
        // container, which therefore has to outlive the wire frame.
        collaborators.urlTasks.scheduler = c.Resolve<Platform::FrameScheduler>().get();
        collaborators.urlTasks.open = [app](std::string_view url) { return app->OpenUrl(url); };
        collaborators.urlTasks.applicationPause = &app->ApplicationPause();
        collaborators.platformName = Platform::Application::PlatformName();
        return std::make_shared<P::ApplicationiWireFrame>(std::move(collaborators));
    });
    application.Bind<ErrorHandler>().AsSelf().FromFactory([](Container& c) {
        // The wire frame is asked for by the interface that BindInterfacesTo bound above, so the
        // handler shares the single instance.
        return std::make_shared<ErrorHandler>(c.Resolve<P::IApplicationiWireFrame>(),
                                              c.Resolve<ISaveRecoveryUseCase>());
    });
    // The three names answer with one object, so ISpriteCacheManagement acts on the same manager
    // that UIKit uses as its IAssetSource.
    application.Bind<P::AssetManager>().As<UIKit::IAssetSource, P::ISpriteCacheManagement>().AsSelf().FromFactory(
        [](Container& c) {
            return std::make_shared<P::AssetManager>(*c.Resolve<Platform::Resources>(),
                                                     *c.Resolve<Platform::TemplateLoader>(),
                                                     c.Resolve<Platform::UIRenderer>()->Pictures());
        });
    InstallSceneTransitions(application, options);
}

}  // namespace Velmora::AppMain
