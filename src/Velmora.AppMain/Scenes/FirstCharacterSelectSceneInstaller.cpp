/*
 * Binds what the first character select scene needs into the scene's container and starts its
 * delegate with a wire frame that can build both of its screens. The presenters resolve the wire
 * frame, while the wire frame has to open screens that hold those presenters. The bindings break
 * that circle: the wire frame is built without its screens, which reach it later through Setup as
 * factories that resolve a presenter only when called. The delegate is handed the wire frame after
 * that step.
 */
#include <stdexcept>

#include "Platform/Animation/Tween.h"
#include "UIKit/UICanvas.h"
#include "Velmora.AppMain/Scenes/FirstCharacterSelectSceneDelegate.h"
#include "Velmora.AppMain/Scenes/SceneStart.h"
#include "Velmora.AppMain/Scenes/ShellSceneInstallers.h"
#include "Velmora.Domain/Repositories/ICharacterRepository.h"
#include "Velmora.Domain/Repositories/IMasterRepository.h"
#include "Velmora.Domain/Repositories/IUserRepository.h"
#include "Velmora.Presentation/CharacterSelect/CharacterPortraitPresenter.h"
#include "Velmora.Presentation/CharacterSelect/CharacterPortraitViewController.h"
#include "Velmora.Presentation/CharacterSelect/CharacterSelectViewController.h"
#include "Velmora.Presentation/CharacterSelect/FirstCharacterSelectPresenter.h"

namespace Velmora::AppMain {

using Platform::Container;
using namespace SceneStart;
namespace P = Velmora::Presentation;

void InstallFirstCharacterSelectScene(Platform::SceneContext& context) {
    Container& scene = context.container;
    // One class answers for three interfaces, so each presenter asks only for the one it uses,
    // while the start code below resolves the concrete type to reach Setup.
    scene.Bind<P::FirstCharacterSelectSceneWireFrame>()
        .As<P::IFirstCharacterSelectWireFrame, P::IFirstCharacterSelectSceneWireFrame, P::ICharacterPortraitWireFrame>()
        .AsSelf()
        .FromFactory([](Container& c) {
            return std::make_shared<P::FirstCharacterSelectSceneWireFrame>(
                c.Resolve<P::SceneTransitioner>(), c.Resolve<P::IApplicationiWireFrame>(), c.Resolve<P::ISEPlayable>());
        });
    // The scene's own, one for each user of it.
    scene.Bind<CharacterSelectUseCase>().AsSelf().AsTransient().FromFactory([](Container& c) {
        return std::make_shared<CharacterSelectUseCase>(c.Resolve<IUserRepository>(), c.Resolve<ICharacterRepository>(),
                                                        c.Resolve<IMasterRepository>());
    });
    // The translator resolves a transient use case, so it works on a different object from the one
    // the presenter gets.
    scene.Bind<P::CharacterSelectItemTranslator>().AsSelf().FromFactory([](Container& c) {
        return std::make_shared<P::CharacterSelectItemTranslator>(c.Resolve<CharacterSelectUseCase>());
    });
    scene.Bind<P::FirstCharacterSelectPresenter>().AsSelf().FromFactory([](Container& c) {
        return std::make_shared<P::FirstCharacterSelectPresenter>(c.Resolve<P::IFirstCharacterSelectWireFrame>(),
                                                                  c.Resolve<CharacterSelectUseCase>(),
                                                                  c.Resolve<P::CharacterSelectItemTranslator>());
    });
    scene.Bind<P::CharacterPortraitPresenter>().AsSelf().FromFactory([](Container& c) {
        return std::make_shared<P::CharacterPortraitPresenter>(c.Resolve<IMasterRepository>(),
                                                               c.Resolve<P::ICharacterPortraitWireFrame>());
    });
    StartDelegate<FirstCharacterSelectSceneDelegate>(context, [](FirstCharacterSelectSceneDelegate& d, Container& c) {
        UIKit::UICanvas* canvas = d.Owner().GetComponent<UIKit::UICanvas>();
        // The canvas is looked up on the delegate's own object and dereferenced below, so a scene
        // without one stops here.
        if (canvas == nullptr) throw std::logic_error("the scene \"FirstCharacterSelect\" has no UICanvas on its root");
        auto wireFrame = c.Resolve<P::FirstCharacterSelectSceneWireFrame>();
        P::FirstCharacterSelectSceneWireFrame::Screens screens;
        // Both factories hold the container by reference, so they must not be called after the
        // scene's container is gone.
        screens.characterSelect = [&c]() -> UIKit::UIViewController<>::Ptr {
            // The tween service goes in as a raw pointer, which keeps nothing alive, so it has to
            // outlive the controller.
            return std::make_shared<P::CharacterSelectViewController>(c.Resolve<P::FirstCharacterSelectPresenter>(),
                                                                      c.Resolve<Platform::TweenService>().get());
        };
        screens.characterPortrait = [&c](int id) -> UIKit::UIViewController<>::Ptr {
            return std::make_shared<P::CharacterPortraitViewController>(id, c.Resolve<P::CharacterPortraitPresenter>());
        };
        wireFrame->Setup(*canvas, d, std::move(screens));
        d.Inject(wireFrame, c.Resolve<P::IBGMPlayable>());
    });
}

}  // namespace Velmora::AppMain
