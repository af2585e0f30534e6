/*
 * Registers the canvas profile, its provisioner, the safe area layout and the storyboard container
 * with a type registry, so templates can name them.
 */
#include "UIKit/Canvas/CanvasTypes.h"

#include "Platform/Scene/TypeRegistry.h"
#include "UIKit/Canvas/SafeAreaLayout.h"
#include "UIKit/Canvas/UICanvasProfile.h"
#include "UIKit/Canvas/UIStoryBoardContainer.h"

namespace UIKit {

void RegisterCanvasTypes(Platform::TypeRegistry& registry) {
    registry.Register<UICanvasProfile>();
    registry.Register<UICanvasProvisioner>();
    registry.Register<SafeAreaLayout>();
    registry.Register<UIStoryBoardContainer>();
}

}  // namespace UIKit
