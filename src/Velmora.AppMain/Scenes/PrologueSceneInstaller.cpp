#include "Platform/Timing/FrameScheduler.h"
#include "Velmora.AppMain/Scenes/PrologueSceneDelegate.h"
#include "Velmora.AppMain/Scenes/SceneStart.h"
#include "Velmora.AppMain/Scenes/ShellSceneInstallers.h"

namespace Velmora::AppMain {

using Platform::Container;
using namespace SceneStart;
namespace P = Velmora::Presentation;

void InstallPrologueScene(Platform::SceneContext& context) {
    BindWireFrame<P::PrologueSceneWireFrame>(context.container);
    StartDelegate<PrologueSceneDelegate>(context, [](PrologueSceneDelegate& d, Container& c) {
        d.Inject(c.Resolve<P::PrologueSceneWireFrame>(), c.Resolve<ITutorialUseCase>(),
                 *c.Resolve<Platform::FrameScheduler>());
    });
}

}  // namespace Velmora::AppMain
