/*
 * A small setup of the play scene that binds only its wire frame and starts its delegate, without
 * the highway, HUD, input or frame step of the full one.
 */
#include "Velmora.AppMain/Scenes/PlaySceneDelegate.h"
#include "Velmora.AppMain/Scenes/SceneStart.h"
#include "Velmora.AppMain/Scenes/ShellSceneInstallers.h"

namespace Velmora::AppMain {

using Platform::Container;
using namespace SceneStart;
namespace P = Velmora::Presentation;

void InstallPlaySceneStandIn(Platform::SceneContext& context) {
    BindWireFrame<P::PlaySceneWireFrame>(context.container);
    StartDelegate<PlaySceneDelegate>(
        context, [](PlaySceneDelegate& d, Container& c) { d.Inject(c.Resolve<P::PlaySceneWireFrame>()); });
}

}  // namespace Velmora::AppMain
