#include "Platform/Services/AppVersion.h"
#include "Velmora.AppMain/Scenes/SceneStart.h"
#include "Velmora.AppMain/Scenes/ShellSceneInstallers.h"
#include "Velmora.AppMain/Scenes/TitleSceneDelegate.h"
#include "Velmora.Domain/UseCases/Session/ISessionUseCase.h"
#include "Velmora.Domain/UseCases/Title/TitleUseCase.h"

namespace Velmora::AppMain {

using Platform::Container;
using namespace SceneStart;
namespace P = Velmora::Presentation;

void InstallTitleScene(Platform::SceneContext& context) {
    Container& scene = context.container;
    BindWireFrame<P::TitleSceneWireFrame>(scene);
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

}  // namespace Velmora::AppMain
