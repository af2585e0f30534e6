#include "Velmora.AppMain/Scenes/FirstCharacterSelectSceneDelegate.h"
#include "Velmora.AppMain/Scenes/SceneStart.h"
#include "Velmora.AppMain/Scenes/ShellSceneInstallers.h"

namespace Velmora::AppMain {

using Platform::Container;
using namespace SceneStart;
namespace P = Velmora::Presentation;

void InstallFirstCharacterSelectScene(Platform::SceneContext& context) {
    BindWireFrame<P::FirstCharacterSelectSceneWireFrame>(context.container);
    StartDelegate<FirstCharacterSelectSceneDelegate>(context, [](FirstCharacterSelectSceneDelegate& d, Container& c) {
        d.Inject(c.Resolve<P::FirstCharacterSelectSceneWireFrame>(), c.Resolve<CharacterSelectUseCase>());
    });
}

}  // namespace Velmora::AppMain
