#pragma once

#include <memory>

#include "Platform/Inject/Container.h"
#include "UIKit/UIViewController.h"

namespace Platform {
class TypeRegistry;
}

namespace Velmora::Presentation {

// The preferences screen with a new presenter, its collaborators from the home scene's scope:
// the preference use case, the home and application wire frames, the menus' sound, the
// preference store (key bindings, window, sound device), the keyboard, the frame loop and the
// renderer's window.
std::shared_ptr<UIKit::UIViewController<>> MakePreferenceViewController(Platform::Container& homeScene);

// The screen's view types, and those of its key binding and calibration panels.
void RegisterPreferencesTypes(Platform::TypeRegistry& registry);

}  // namespace Velmora::Presentation
