#pragma once

#include <memory>

#include "Platform/Inject/Container.h"
#include "UIKit/UIViewController.h"

namespace Platform {
class TypeRegistry;
}

namespace Velmora::Presentation {

// The character select screens for the home scene, their presenters made from the scene's
// scope: the character select uses the ICharacterSelectWireFrame bound there, the portrait the
// ICharacterPortraitWireFrame; both need the application's repositories.
std::shared_ptr<UIKit::UIViewController<>> MakeCharacterSelectViewController(Platform::Container& homeScene);
std::shared_ptr<UIKit::UIViewController<>> MakeCharacterPortraitViewController(Platform::Container& scene,
                                                                               int mstCharVariantId);

// The screens' templates ship in a view repository of their own
// ("UI/CharacterSelect/CharacterSelectViews"); every controller of them adds it.
void AddCharacterSelectViews();

void RegisterCharacterSelectTypes(Platform::TypeRegistry& registry);

}  // namespace Velmora::Presentation
