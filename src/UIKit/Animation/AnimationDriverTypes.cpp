/*
 * Registers three animation components in one call, so the caller needs the registry but none of
 * the components' own headers.
 */
#include "UIKit/Animation/AnimationDriverTypes.h"

#include "Platform/Scene/TypeRegistry.h"
#include "UIKit/Animation/UIAnimation.h"
#include "UIKit/Animation/UIAnimation2.h"
#include "UIKit/Animation/UIAnimatorObserver.h"

namespace UIKit {

void RegisterAnimationDriverTypes(Platform::TypeRegistry& registry) {
    registry.Register<UIAnimatorObserver>();
    registry.Register<UIAnimation>();
    registry.Register<UIAnimation2>();
}

}  // namespace UIKit
