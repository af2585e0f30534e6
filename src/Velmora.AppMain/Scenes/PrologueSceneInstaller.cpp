/*
 * Binds the prologue's wire frame in the scene's scope and prepares the delegate's start. The
 * canvas and the delegate are looked up at install, so a scene lacking either throws there, while
 * the collaborators are resolved when the starter runs.
 */
#include "Platform/Timing/FrameScheduler.h"
#include "UIKit/UICanvas.h"
#include "Velmora.AppMain/Scenes/PrologueSceneDelegate.h"
#include "Velmora.AppMain/Scenes/SceneStart.h"
#include "Velmora.AppMain/Scenes/ShellSceneInstallers.h"
#include "Velmora.Presentation/Audio/IBGMPlayable.h"
#include "Velmora.Presentation/Audio/ISEPlayable.h"

namespace Velmora::AppMain {

using Platform::Container;
using namespace SceneStart;
namespace P = Velmora::Presentation;

void InstallPrologueScene(Platform::SceneContext& context) {
    UIKit::UICanvas& canvas = FindInScene<UIKit::UICanvas>(context.scene);
    // BindWireFrame passes just the transitioner and the application's wire frame; this one also
    // takes the sound effects and the alert presenter, hence its own factory.
    context.container.Bind<P::PrologueSceneWireFrame>().AsSelf().FromFactory([](Container& c) {
        return std::make_shared<P::PrologueSceneWireFrame>(
            c.Resolve<P::SceneTransitioner>(), c.Resolve<P::IApplicationiWireFrame>(), c.Resolve<P::ISEPlayable>(),
            c.Resolve<P::ISystemAlertPresenter>());
    });
    StartDelegate<PrologueSceneDelegate>(context, [&canvas](PrologueSceneDelegate& d, Container& c) {
        auto wireFrame = c.Resolve<P::PrologueSceneWireFrame>();
        wireFrame->Attach(canvas, d);
        d.Inject(wireFrame, c.Resolve<P::IBGMPlayable>(), c.Resolve<ITutorialUseCase>(),
                 *c.Resolve<Platform::FrameScheduler>());
    });
}

}  // namespace Velmora::AppMain
