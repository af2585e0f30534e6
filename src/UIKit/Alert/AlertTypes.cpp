/*
 * Makes the alert view known to the type registry passed in.
 */
#include "UIKit/Alert/AlertTypes.h"

#include "Platform/Scene/TypeRegistry.h"
#include "UIKit/Alert/UIAlertView.h"

namespace UIKit {

void RegisterAlertTypes(Platform::TypeRegistry& registry) {
    registry.Register<UIAlertView>();
}

}  // namespace UIKit
