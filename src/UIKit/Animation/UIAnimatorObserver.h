#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "Platform/Scene/Component.h"
#include "UIKit/IUIViewAnimator.h"

namespace Platform {
class Animator;
}

namespace UIKit {

// Plays a view's animations on the state machine (Platform::Animator) of its object: Animate
// sets a trigger and calls the completion once the machine has left the state it was in and
// reached a state tagged "Complete". A machine used with views therefore needs, for each
// trigger it answers ("appear", "disappear", ...), a state reached after the animation whose
// tag is "Complete". A view adds one by itself when its object has a state machine.
//
// It only watches (is enabled) while a completion waits. A second Animate before the first has
// completed completes the first at once: whoever waits on it (a container's transition) is
// never left hanging.
class UIAnimatorObserver : public Platform::Reflected<UIAnimatorObserver, Platform::Component>, public IUIViewAnimator {
public:
    static constexpr std::string_view TypeName = "UIAnimatorObserver";
    static constexpr std::string_view CompleteTag = "Complete";

    UIAnimatorObserver();

    void Animate(std::string_view trigger, std::function<void()> completion) override;
    bool IsWaiting() const { return static_cast<bool>(completion_); }

protected:
    void Update() override;

private:
    Platform::Animator* GetAnimator();

    Platform::Animator* animator_ = nullptr;
    std::function<void()> completion_;
    std::string currentStateInfo_;
};

}  // namespace UIKit
