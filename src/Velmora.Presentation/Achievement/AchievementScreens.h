#pragma once

#include <memory>

#include "Platform/Inject/Container.h"
#include "UIKit/UIViewController.h"

namespace Platform {
class TypeRegistry;
}

namespace Velmora::Presentation {

// The record book with a new presenter, from the home scene's scope: the home wire frame, the
// achievement use case and the keyboard.
std::shared_ptr<UIKit::UIViewController<>> MakeMusicStageAchievementViewController(Platform::Container& homeScene);

void RegisterAchievementTypes(Platform::TypeRegistry& registry);

}  // namespace Velmora::Presentation
