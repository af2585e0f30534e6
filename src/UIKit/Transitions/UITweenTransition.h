#pragma once

#include <functional>
#include <string_view>

#include <glm/vec2.hpp>

#include "Foundation/Reactive/Subscription.h"
#include "Platform/Animation/Easing.h"
#include "Platform/Animation/Tween.h"
#include "Platform/Scene/FieldTable.h"
#include "UIKit/IUIViewAnimator.h"
#include "UIKit/UIComponent.h"

namespace UIKit {

// A view's container transitions as tweens, for templates that want the usual moves without
// drawing a state machine: the view slides in by `slide` from its resting place while fading
// and growing from `scale`, and leaves the same way. The triggers are the containers':
//   "appear"     hidden (offset +slide, alpha 0, `scale`)  -> at rest
//   "disappear"  as it stands                               -> hidden
//   "suspend"    as it stands  -> pushed back (offset -slide x suspendShift, alpha suspendAlpha)
//   "resume"     pushed back                                -> at rest
// Any other trigger warns and completes at once, as a state machine without it does. The
// tweens run on the UI context's tween service, on unscaled time so a paused game still
// animates its menus; without a service each transition lands at its end at once. A new
// trigger while one plays finishes the old one first (its completion runs), so a container
// never waits for an animation that was overtaken.
class UITweenTransition : public Platform::Reflected<UITweenTransition, UIComponent>, public IUIViewAnimator {
public:
    static constexpr std::string_view TypeName = "UITweenTransition";
    static void DescribeFields(Platform::FieldTable<UITweenTransition>& table);

    void Animate(std::string_view trigger, std::function<void()> completion) override;
    bool IsPlaying() const { return static_cast<bool>(completion_) || playing_; }

    float duration = 0.28F;
    Platform::Ease ease = Platform::Ease::OutCubic;     // arriving: appear, resume
    Platform::Ease exitEase = Platform::Ease::InCubic;  // leaving: disappear, suspend
    glm::vec2 slide{0.0F, 0.0F};
    // The slide in the view's own size (1, 0: one width to the right), so a screen that grows
    // with the window still starts just outside it.
    bool slideInSize = false;
    float scale = 1.0F;
    bool fade = true;
    float suspendShift = 0.3F;
    float suspendAlpha = 0.5F;

protected:
    void OnDestroy() override;

private:
    struct Pose {
        float alpha = 1.0F;
        glm::vec2 offset{0.0F, 0.0F};
        float scale = 1.0F;
    };

    Pose Rest() const { return {}; }
    Pose Hidden() const;
    Pose Suspended() const;
    glm::vec2 Slide() const;
    void Apply(const Pose& pose);
    void Blend(float t);
    // Lands the running transition at its end and runs its completion.
    void FinishRunning();
    void Complete();

    Pose current_;
    Pose from_;
    Pose to_;
    bool playing_ = false;
    bool warnedNoService_ = false;
    std::function<void()> completion_;
    Platform::Tween tween_;
    Foundation::Subscription completed_;
};

}  // namespace UIKit
