/*
 * Feeds UI component classes to a type registry in one pass. Classes from the headers included
 * here are registered one at a time, while the collection, canvas, alert, animation driver and
 * control groups are added by functions of their own that receive the same registry. Nothing is
 * kept here between calls.
 */
#include "UIKit/UIKitTypes.h"

#include "Platform/Scene/TypeRegistry.h"
#include "UIKit/Alert/AlertTypes.h"
#include "UIKit/Animation/AnimationDriverTypes.h"
#include "UIKit/Canvas/CanvasTypes.h"
#include "UIKit/Collection/UICollectionTypes.h"
#include "UIKit/Controls/ControlTypes.h"
#include "UIKit/Transitions/UITweenTransition.h"
#include "UIKit/UIContainerView.h"
#include "UIKit/UIModalItemHostingWindow.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UIPageView.h"
#include "UIKit/UITabController.h"
#include "UIKit/UIViewContext.h"
#include "UIKit/UIViewControllerLink.h"
#include "UIKit/UIViewRepository.h"

namespace UIKit {

// Register is given a class and no name, so the name has to come from the class itself, as with
// the TypeName that UIPageView declares.
void RegisterUIKitTypes(Platform::TypeRegistry& registry) {
    registry.Register<UIComponent>();
    registry.Register<UIView>();
    registry.Register<UIWindow>();
    registry.Register<UICanvas>();
    registry.Register<UIModalItemHostingWindow>();
    registry.Register<UIViewRepository>();
    registry.Register<UIViewControllerLink>();
    registry.Register<UIViewContext>();
    registry.Register<UIContainerView>();
    registry.Register<UIPageIndicator>();
    registry.Register<UIPageView>();
    registry.Register<UINavigationItemPlaceholder>();
    // A base is registered ahead of the class built on it, here UIBarItem before UIBarButtonItem.
    registry.Register<UIBarItem>();
    registry.Register<UIBarButtonItem>();
    registry.Register<UINavigationBar>();
    registry.Register<UINavigationView>();
    registry.Register<UITabItemPlaceholder>();
    registry.Register<UITabBarButtonItem>();
    registry.Register<UITabBar>();
    registry.Register<UITabView>();
    RegisterUICollectionTypes(registry);
    registry.Register<UITweenTransition>();
    RegisterCanvasTypes(registry);
    RegisterAlertTypes(registry);
    RegisterAnimationDriverTypes(registry);
    RegisterControlTypes(registry);
}

}  // namespace UIKit
