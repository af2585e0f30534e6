/*
 * Registers the spinner as well as the container that shows it, beside the button and the image;
 * each type needs its own Register call.
 */
#include "UIKit/Controls/ControlTypes.h"

#include "Platform/Scene/TypeRegistry.h"
#include "UIKit/Controls/UIActivityIndicatorView.h"
#include "UIKit/Controls/UISelectableImage.h"
#include "UIKit/Controls/UITitledButton.h"

namespace UIKit {

void RegisterControlTypes(Platform::TypeRegistry& registry) {
    registry.Register<UIActivityIndicatorView>();
    registry.Register<UIActivityIndicatorContainerView>();
    registry.Register<UITitledButton>();
    registry.Register<UISelectableImage>();
}

}  // namespace UIKit
