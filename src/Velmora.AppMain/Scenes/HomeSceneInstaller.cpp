#include "Platform/Timing/FrameScheduler.h"
#include "Velmora.AppMain/Scenes/HomeSceneDelegate.h"
#include "Velmora.AppMain/Scenes/SceneStart.h"
#include "Velmora.AppMain/Scenes/ShellSceneInstallers.h"

namespace Velmora::AppMain {

using Platform::Container;
using namespace SceneStart;
namespace P = Velmora::Presentation;

void InstallHomeScene(Platform::SceneContext& context) {
    BindWireFrame<P::HomeSceneWireFrame>(context.container);
    StartDelegate<HomeSceneDelegate>(context, [](HomeSceneDelegate& d, Container& c) {
        d.Inject(c.Resolve<P::HomeSceneWireFrame>(), c.Resolve<P::AssetManager>(), c.Resolve<HomeUseCase>(),
                 *c.Resolve<Platform::FrameScheduler>());
    });
}

}  // namespace Velmora::AppMain
