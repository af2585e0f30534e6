/*
 * Sets up the play result scene in its own container: factories for the wire frame, the presenter
 * and the use case, then the delegate that runs on them. The presenter stands behind three view
 * delegate interfaces and reaches the wire frame and the use case through theirs, while the
 * repositories and the play session are resolved from the same container.
 */
#include "Platform/Input/Keyboard.h"
#include "Velmora.AppMain/Scenes/PlayResultSceneDelegate.h"
#include "Velmora.AppMain/Scenes/SceneStart.h"
#include "Velmora.AppMain/Scenes/ShellSceneInstallers.h"
#include "Velmora.Domain/UseCases/PlayResult/PlayResultUseCase.h"
#include "Velmora.Presentation/PlayResult/PlayResultPresenter.h"

namespace Velmora::AppMain {

using Platform::Container;
using namespace SceneStart;
namespace P = Velmora::Presentation;

void InstallPlayResultScene(Platform::SceneContext& context) {
    Container& scene = context.container;
    // Bound under two names: the presenter asks for the interface, the delegate for the concrete
    // type.
    scene.Bind<P::PlayResultSceneWireFrame>().As<P::IPlayResultSceneWireFrame>().AsSelf().FromFactory([](Container& c) {
        return std::make_shared<P::PlayResultSceneWireFrame>(c.Resolve<P::SceneTransitioner>(),
                                                             c.Resolve<P::IApplicationiWireFrame>(),
                                                             c.Resolve<P::ISystemAlertPresenter>(), c);
    });
    scene.Bind<P::PlayResultPresenter>()
        .As<P::IPlayResultViewDelegate, P::IPlayResultCharacterUnlockViewDelegate,
            P::IPlayResultUnitCompleteViewDelegate>()
        .AsSelf()
        .FromFactory([](Container& c) {
            return std::make_shared<P::PlayResultPresenter>(
                c.Resolve<P::IPlayResultSceneWireFrame>(), c.Resolve<IPlaySessionUseCase>(),
                c.Resolve<IPlayResultUseCase>(), c.Resolve<IMasterRepository>());
        });
    scene.Bind<PlayResultUseCase>().As<IPlayResultUseCase>().FromFactory([](Container& c) {
        return std::make_shared<PlayResultUseCase>(c.Resolve<IMasterRepository>(), c.Resolve<IPlaySessionRepository>(),
                                                   c.Resolve<ICharacterRepository>(), c.Resolve<IUserRepository>());
    });
    StartDelegate<PlayResultSceneDelegate>(context, [](PlayResultSceneDelegate& d, Container& c) {
        // The keyboard goes in by reference and the delegate's field for it is a plain pointer, so
        // the keyboard has to outlive the delegate.
        d.Inject(c.Resolve<P::PlayResultSceneWireFrame>(), c.Resolve<P::IBGMPlayable>(),
                 c.Resolve<P::ISystemAlertPresenter>(), *c.Resolve<Platform::Keyboard>());
    });
}

}  // namespace Velmora::AppMain
