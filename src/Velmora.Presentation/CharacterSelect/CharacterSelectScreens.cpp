/*
 * Assembles the character select and portrait controllers from a container's bindings. Each Make
 * function builds a new presenter per call, while the repositories and wire frames are resolved
 * from the container. The component types and the view repository are registered separately, by
 * the two functions at the end.
 */
#include "Velmora.Presentation/CharacterSelect/CharacterSelectScreens.h"

#include "Platform/Animation/Tween.h"
#include "Platform/Scene/TypeRegistry.h"
#include "UIKit/UIViewBundle.h"
#include "Velmora.Domain/Repositories/ICharacterRepository.h"
#include "Velmora.Domain/Repositories/IMasterRepository.h"
#include "Velmora.Domain/Repositories/IUserRepository.h"
#include "Velmora.Presentation/CharacterSelect/CharacterGraphic.h"
#include "Velmora.Presentation/CharacterSelect/CharacterPortraitPresenter.h"
#include "Velmora.Presentation/CharacterSelect/CharacterPortraitViewController.h"
#include "Velmora.Presentation/CharacterSelect/CharacterRankStars.h"
#include "Velmora.Presentation/CharacterSelect/CharacterSelectElement.h"
#include "Velmora.Presentation/CharacterSelect/CharacterSelectPresenter.h"
#include "Velmora.Presentation/CharacterSelect/CharacterSelectViewController.h"
#include "Velmora.Presentation/CharacterSelect/CharacterVariantSelectElement.h"

namespace Velmora::Presentation {

// The tween service is optional and reaches the controller as a raw pointer, so it must live as
// long as the controller uses it.
std::shared_ptr<UIKit::UIViewController<>> MakeCharacterSelectViewController(Platform::Container& homeScene) {
    // One use case instance serves both the presenter and its translator, so the ownership check
    // and the stored selection go through the same object.
    auto useCase = std::make_shared<CharacterSelectUseCase>(homeScene.Resolve<IUserRepository>(),
                                                            homeScene.Resolve<ICharacterRepository>(),
                                                            homeScene.Resolve<IMasterRepository>());
    auto presenter =
        std::make_shared<CharacterSelectPresenter>(homeScene.Resolve<ICharacterSelectWireFrame>(), useCase,
                                                   std::make_shared<CharacterSelectItemTranslator>(useCase));
    // Without a tween service the fans open at once.
    return std::make_shared<CharacterSelectViewController>(presenter,
                                                           homeScene.TryResolve<Platform::TweenService>().get());
}

// The variant id goes to the controller; the presenter gets only the master repository and the
// wire frame.
std::shared_ptr<UIKit::UIViewController<>> MakeCharacterPortraitViewController(Platform::Container& scene,
                                                                               int mstCharVariantId) {
    auto presenter = std::make_shared<CharacterPortraitPresenter>(scene.Resolve<IMasterRepository>(),
                                                                  scene.Resolve<ICharacterPortraitWireFrame>());
    return std::make_shared<CharacterPortraitViewController>(mstCharVariantId, presenter);
}

void AddCharacterSelectViews() {
    UIKit::UIViewBundle::Main().AddRepository("UI/CharacterSelect/CharacterSelectViews");
}

// Registers the two views along with components they refer to, such as CharacterSelectElement,
// which CharacterSelectView holds in its elements field.
void RegisterCharacterSelectTypes(Platform::TypeRegistry& registry) {
    registry.Register<CharacterVariantSelectElement>();
    registry.Register<CharacterSelectedLabel>();
    registry.Register<CharacterSelectElement>();
    registry.Register<CharacterGraphic>();
    registry.Register<CharacterRankStars>();
    registry.Register<CharacterSelectView>();
    registry.Register<CharacterPortraitView>();
}

}  // namespace Velmora::Presentation
