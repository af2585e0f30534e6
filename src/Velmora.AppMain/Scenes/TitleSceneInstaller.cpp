/*
 * Composes the title scene from factories that run when something is resolved, so a binding may
 * come after the one that needs it, as the title use case does. The start resolves the wire frame
 * and the view controller; the controller asks for its delegate, which is the presenter, and the
 * presenter pulls in the use cases. Then the canvas is attached and the delegate is given its
 * collaborators.
 */
#include "Platform/Services/AppVersion.h"
#include "UIKit/UICanvas.h"
#include "Velmora.AppMain/Scenes/SceneStart.h"
#include "Velmora.AppMain/Scenes/ShellSceneInstallers.h"
#include "Velmora.AppMain/Scenes/TitleSceneDelegate.h"
#include "Velmora.Domain/UseCases/Session/ISessionUseCase.h"
#include "Velmora.Domain/UseCases/Title/TitleUseCase.h"
#include "Velmora.Presentation/Audio/IBGMPlayable.h"
#include "Velmora.Presentation/Audio/ISEPlayable.h"
#include "Velmora.Presentation/Scenes/TitlePresenter.h"
#include "Velmora.Presentation/Title/TitleViewController.h"

namespace Velmora::AppMain {

using Platform::Container;
using namespace SceneStart;
namespace P = Velmora::Presentation;

void InstallTitleScene(Platform::SceneContext& context) {
    Container& scene = context.container;
    // Canvas and title view are both looked up before anything is bound, so a scene without one of
    // them throws with the scope still untouched by this function.
    UIKit::UICanvas& canvas = FindInScene<UIKit::UICanvas>(context.scene);
    P::TitleView& titleView = FindInScene<P::TitleView>(context.scene);
    scene.Bind<P::TitleSceneWireFrame>().AsSelf().FromFactory([](Container& c) {
        return std::make_shared<P::TitleSceneWireFrame>(
            c.Resolve<P::SceneTransitioner>(), c.Resolve<P::IApplicationiWireFrame>(), c.Resolve<P::ISEPlayable>());
    });
    // Bound under the interface too, since that is what the view controller's factory asks for.
    scene.Bind<P::TitlePresenter>().As<P::ITitleViewDelegate>().AsSelf().FromFactory([](Container& c) {
        return std::make_shared<P::TitlePresenter>(c.Resolve<P::TitleSceneWireFrame>(), c.Resolve<ISessionUseCase>(),
                                                   c.Resolve<ITutorialUseCase>(), c.Resolve<ITitleUseCase>());
    });
    // The screen already placed in the scene is the controller's view.
    scene.Bind<P::TitleViewController>().AsSelf().FromFactory([&titleView](Container& c) {
        auto controller = std::make_shared<P::TitleViewController>(c.Resolve<P::ITitleViewDelegate>());
        controller->SetTempleteView(&titleView);
        return controller;
    });
    // The title's own, single in its scope.
    scene.Bind<TitleUseCase>().As<ITitleUseCase>().AsSelf().FromFactory(
        [](Container&) { return std::make_shared<TitleUseCase>(std::string(Platform::AppVersion())); });
    StartDelegate<TitleSceneDelegate>(context, [&canvas](TitleSceneDelegate& d, Container& c) {
        auto wireFrame = c.Resolve<P::TitleSceneWireFrame>();
        // Resolving the controller here builds the whole chain behind it. This runs inside
        // SceneStarter, so a failure goes to its guard.
        wireFrame->Attach(canvas, c.Resolve<P::TitleViewController>());
        d.Inject(wireFrame, c.Resolve<P::IBGMPlayable>());
    });
}

}  // namespace Velmora::AppMain
