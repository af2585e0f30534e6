/*
 * Installs the scenes from the title to the play result: each installer binds a wire frame, plus
 * whatever the scene alone needs, and then calls StartDelegate. That call works in two stages. The
 * delegate is found at once, while the scene is being installed; injection, keyboard listening and
 * Initialize wait inside a SceneStarter until the scope initialises it. A missing delegate
 * therefore throws out of the installer, while a failure in the second stage goes through Guarded.
 */
#include "Foundation/Log/Guarded.h"
#include "Platform/Input/Keyboard.h"
#include "Platform/Services/AppVersion.h"
#include "Platform/Timing/FrameScheduler.h"
#include "Velmora.AppMain/Scenes/FirstRunSceneDelegates.h"
#include "Velmora.AppMain/Scenes/ShellSceneInstallers.h"
#include "Velmora.Domain/UseCases/Session/ISessionUseCase.h"
#include "Velmora.Domain/UseCases/Title/TitleUseCase.h"
#include "Velmora.Presentation/Shell/ISystemAlertPresenter.h"

namespace Velmora::AppMain {

using Platform::Container;
namespace P = Velmora::Presentation;

namespace {

// Hands the scene's delegate its collaborators once the scene's scope is initialised, then
// runs the delegate's Initialize.
class SceneStarter {
public:
    explicit SceneStarter(std::function<void()> start) : start_(std::move(start)) {}
    // A failure is the error alert's, like any other; the scene stays loaded.
    void Initialize() { Foundation::Guarded(start_); }

private:
    std::function<void()> start_;
};

// Asks the root objects in order and returns the first match. The error names the scene and the
// delegate's TypeName, so D must declare one.
template <class D>
D& FindDelegate(Platform::Scene& scene) {
    for (Platform::GameObject* root : scene.RootObjects()) {
        if (auto* found = root->GetComponent<D>()) return *found;
    }
    throw std::logic_error("the scene \"" + scene.Name() + "\" has no " + std::string(D::TypeName));
}

// Fits wire frames whose constructor takes exactly these two services; one that needs more has to
// be bound by hand.
template <class WireFrame>
void BindWireFrame(Container& scene) {
    scene.Bind<WireFrame>().AsSelf().FromFactory([](Container& c) {
        return std::make_shared<WireFrame>(c.Resolve<P::SceneTransitioner>(), c.Resolve<P::IApplicationiWireFrame>());
    });
}

// `inject` gives the delegate what it needs from the scene's scope.
template <class D, class F>
void StartDelegate(Platform::SceneContext& context, F inject) {
    D& delegate = FindDelegate<D>(context.scene);
    // The delegate is held by reference and not owned, so the scene's objects must outlive the
    // starter.
    context.container.Bind<SceneStarter>().AsSelf().FromFactory([&delegate, inject](Container& c) {
        return std::make_shared<SceneStarter>([&delegate, inject, &c] {
            // Injection comes first because Initialize may use the injected pointers; an exception
            // here also skips the keyboard and Initialize.
            inject(delegate, c);
            auto alerts = c.Resolve<P::ISystemAlertPresenter>();
            // True while at least one system alert is shown. The list is read at each call, and
            // the captured pointer keeps the alert presenter alive for it.
            delegate.ListenTo(*c.Resolve<Platform::Keyboard>(), [alerts] { return !alerts->Shown().empty(); });
            delegate.Initialize();
        });
    });
}

}  // namespace

void InstallTitleScene(Platform::SceneContext& context) {
    Container& scene = context.container;
    BindWireFrame<P::TitleSceneWireFrame>(scene);
    // The factory resolves its arguments only when the presenter is asked for, so the title use
    // case may be bound below it.
    scene.Bind<P::TitlePresenter>().AsSelf().FromFactory([](Container& c) {
        return std::make_shared<P::TitlePresenter>(c.Resolve<P::TitleSceneWireFrame>(), c.Resolve<ISessionUseCase>(),
                                                   c.Resolve<ITutorialUseCase>(), c.Resolve<ITitleUseCase>());
    });
    // The title's own, single in its scope.
    scene.Bind<TitleUseCase>().As<ITitleUseCase>().AsSelf().FromFactory(
        [](Container&) { return std::make_shared<TitleUseCase>(std::string(Platform::AppVersion())); });
    StartDelegate<TitleSceneDelegate>(context, [](TitleSceneDelegate& d, Container& c) {
        d.Inject(c.Resolve<P::TitleSceneWireFrame>(), c.Resolve<P::TitlePresenter>());
    });
}

void InstallPrologueScene(Platform::SceneContext& context) {
    BindWireFrame<P::PrologueSceneWireFrame>(context.container);
    StartDelegate<PrologueSceneDelegate>(context, [](PrologueSceneDelegate& d, Container& c) {
        // The scheduler is passed by reference and the delegate keeps its address, so the shared
        // pointer resolved here does not extend its life.
        d.Inject(c.Resolve<P::PrologueSceneWireFrame>(), c.Resolve<ITutorialUseCase>(),
                 *c.Resolve<Platform::FrameScheduler>());
    });
}

void InstallFirstCharacterSelectScene(Platform::SceneContext& context) {
    BindWireFrame<P::FirstCharacterSelectSceneWireFrame>(context.container);
    StartDelegate<FirstCharacterSelectSceneDelegate>(context, [](FirstCharacterSelectSceneDelegate& d, Container& c) {
        d.Inject(c.Resolve<P::FirstCharacterSelectSceneWireFrame>(), c.Resolve<CharacterSelectUseCase>());
    });
}

void InstallHomeScene(Platform::SceneContext& context) {
    BindWireFrame<P::HomeSceneWireFrame>(context.container);
    StartDelegate<HomeSceneDelegate>(context, [](HomeSceneDelegate& d, Container& c) {
        d.Inject(c.Resolve<P::HomeSceneWireFrame>(), c.Resolve<P::AssetManager>(), c.Resolve<HomeUseCase>(),
                 *c.Resolve<Platform::FrameScheduler>());
    });
}

void InstallPlaySceneStandIn(Platform::SceneContext& context) {
    BindWireFrame<P::PlaySceneWireFrame>(context.container);
    StartDelegate<PlaySceneDelegate>(
        context, [](PlaySceneDelegate& d, Container& c) { d.Inject(c.Resolve<P::PlaySceneWireFrame>()); });
}

void InstallPlayResultScene(Platform::SceneContext& context) {
    BindWireFrame<P::PlayResultSceneWireFrame>(context.container);
    StartDelegate<PlayResultSceneDelegate>(
        context, [](PlayResultSceneDelegate& d, Container& c) { d.Inject(c.Resolve<P::PlayResultSceneWireFrame>()); });
}

}  // namespace Velmora::AppMain
