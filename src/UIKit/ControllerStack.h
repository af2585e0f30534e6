#pragma once

#include <vector>

#include "UIKit/UIViewController.h"

namespace UIKit {

// What dismissing a child means for a controller that keeps its children as a stack.
enum class StackRemoval {
    IsTop,     // the caller pops it (or goes itself when it is the last)
    Removed,   // taken out from below the top, without animation, its view unloaded
    NotFound,  // not in the stack; warned
};

// The part of dismissing a child that the stack and the navigation controller share.
StackRemoval RemoveFromStack(std::vector<UIViewController<>::Ptr>& stack, const UIViewController<>::Ptr& controller,
                             bool animated);

}  // namespace UIKit
