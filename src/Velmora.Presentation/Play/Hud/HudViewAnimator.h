#pragma once

#include <functional>
#include <string_view>

#include "Platform/Scene/Component.h"
#include "UIKit/IUIViewAnimator.h"

namespace Platform {
class Animator;
}

namespace Velmora::Presentation {

// Plays the "appear" and "disappear" of a HUD view that is shown again and again on the state
// machine of its object, and calls the completion once the machine has moved on and reached a
// state tagged "Complete". Unlike the general observer it notices any move away (it looks every
// frame while it waits), so a view made to appear again from its own end state, where the
// general observer would wait for ever, completes too. A new animation drops the triggers the
// last one left unused, so an appear and a disappear asked for in one frame never both run.
class HudViewAnimator : public Platform::Reflected<HudViewAnimator, Platform::Component>,
                        public UIKit::IUIViewAnimator {
public:
    static constexpr std::string_view TypeName = "HudViewAnimator";
    static constexpr std::string_view CompleteTag = "Complete";

    HudViewAnimator() { SetEnabled(false); }

    void Animate(std::string_view trigger, std::function<void()> completion) override;
    bool IsWaiting() const { return static_cast<bool>(completion_); }

protected:
    void Update() override;

private:
    Platform::Animator* animator_ = nullptr;
    std::function<void()> completion_;
    std::string_view from_;  // a state name of the machine, which outlives the wait
    bool left_ = false;
};

}  // namespace Velmora::Presentation
