#pragma once

#include <functional>
#include <string_view>

namespace UIKit {

// The hook a view plays its named animations through ("appear", "disappear", ...). A component
// on the view's object implements it; a view without one completes every animation at once.
// An implementation calls the completion exactly once, and at once (with a warning) when it
// has no animation of that name, so a transition never stalls for want of one.
class IUIViewAnimator {
public:
    virtual ~IUIViewAnimator() = default;
    virtual void Animate(std::string_view trigger, std::function<void()> completion) = 0;
};

}  // namespace UIKit
