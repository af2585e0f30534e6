#include "Velmora.AppMain/Scenes/PlayResultSceneDelegate.h"
#include "Velmora.AppMain/Scenes/SceneStart.h"
#include "Velmora.AppMain/Scenes/ShellSceneInstallers.h"

namespace Velmora::AppMain {

using Platform::Container;
using namespace SceneStart;
namespace P = Velmora::Presentation;

void InstallPlayResultScene(Platform::SceneContext& context) {
    BindWireFrame<P::PlayResultSceneWireFrame>(context.container);
    StartDelegate<PlayResultSceneDelegate>(
        context, [](PlayResultSceneDelegate& d, Container& c) { d.Inject(c.Resolve<P::PlayResultSceneWireFrame>()); });
}

}  // namespace Velmora::AppMain
