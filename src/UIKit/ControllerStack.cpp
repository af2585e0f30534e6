#include "UIKit/ControllerStack.h"

#include <algorithm>
#include <iterator>

#include "Foundation/Log/Log.h"

namespace UIKit {

StackRemoval RemoveFromStack(std::vector<UIViewController<>::Ptr>& stack, const UIViewController<>::Ptr& controller,
                             bool animated) {
    if (!stack.empty() && controller == stack.back()) {
        return StackRemoval::IsTop;
    }
    const auto found = std::find(stack.rbegin(), stack.rend(), controller);
    if (found == stack.rend()) {
        Foundation::Log::Warning("ViewController is not contain the navigation controller.");
        return StackRemoval::NotFound;
    }
    if (animated) {
        Foundation::Log::Warning("This controller is not top view controller. Animated option is disabled.");
    }
    stack.erase(std::next(found).base());
    controller->UnloadView();
    return StackRemoval::Removed;
}

}  // namespace UIKit
