#pragma once

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "Foundation/Reactive/EventStream.h"
#include "Foundation/Reactive/Subscription.h"
#include "Platform/Animation/AnimationTime.h"
#include "Platform/Animation/Easing.h"
#include "Platform/Core/FrameLoop.h"

namespace Platform {

class Component;
class Transform;
class RectTransform;
class Graphic;
class CanvasGroup;
class Image;

// What one step of a tween changes. Begin runs when the step first starts (a move reads where
// it starts from then); Apply gets the eased progress, 0..1 (beyond it for back and elastic).
class TweenTrack {
public:
    virtual ~TweenTrack() = default;
    virtual void Begin() {}
    virtual void Apply(float eased) = 0;
};

// One step: a wait, then a change over `duration` seconds. Without a track it is a pause (or,
// with `call`, a callback run when the step starts).
struct TweenStep {
    float delay = 0.0F;
    float duration = 0.0F;
    Platform::Ease ease = Platform::Ease::Linear;
    std::shared_ptr<TweenTrack> track;
    std::function<void()> call;
    // The tween ends, silently, when this component (or its object) is destroyed.
    Component* target = nullptr;

    TweenStep& Delay(float seconds) {
        delay = seconds;
        return *this;
    }
    TweenStep& Ease(Platform::Ease value) {
        ease = value;
        return *this;
    }
};

enum class LoopMode { Restart, Yoyo };

struct TweenOptions {
    float delay = 0.0F;  // before the first step of the first pass
    int loops = 1;       // passes; 0 or less: for ever
    LoopMode loopMode = LoopMode::Restart;
    TimeMode time = TimeMode::Scaled;
};

// Steps for the usual targets. Each ends at `to` and starts from the value the target has
// when the step begins.
namespace Tweens {
TweenStep Move(Transform& target, const glm::vec3& to, float duration, Ease ease = Ease::Linear);
TweenStep MoveAnchored(RectTransform& target, const glm::vec2& to, float duration, Ease ease = Ease::Linear);
TweenStep Scale(Transform& target, const glm::vec3& to, float duration, Ease ease = Ease::Linear);
// Euler angles in degrees, interpolated angle by angle (a full turn is 360, not 0).
TweenStep Rotate(Transform& target, const glm::vec3& to, float duration, Ease ease = Ease::Linear);
// A UI object's rotation about its pivot, in degrees.
TweenStep RotateZ(RectTransform& target, float to, float duration, Ease ease = Ease::Linear);
TweenStep Fade(Graphic& target, float to, float duration, Ease ease = Ease::Linear);
TweenStep Fade(CanvasGroup& target, float to, float duration, Ease ease = Ease::Linear);
TweenStep Fill(Image& target, float to, float duration, Ease ease = Ease::Linear);
// Any float of a component, through its getter and setter.
TweenStep Float(Component& target, std::function<float()> get, std::function<void(float)> set, float to, float duration,
                Ease ease = Ease::Linear);
// Any value, by callback: from and to are fixed.
TweenStep Value(float from, float to, float duration, std::function<void(float)> apply, Ease ease = Ease::Linear);
TweenStep Value(const glm::vec4& from, const glm::vec4& to, float duration, std::function<void(const glm::vec4&)> apply,
                Ease ease = Ease::Linear);
TweenStep Interval(float seconds);
TweenStep Call(std::function<void()> callback);

// A float data member of a component, set directly (the UI is told it changed).
template <class C>
TweenStep Field(C& target, float C::*member, float to, float duration, Ease ease = Ease::Linear);
}  // namespace Tweens

namespace Detail {
struct TweenState;
void FieldChanged(const Component& target);
}  // namespace Detail

// A running tween. Destroying or disposing the handle cancels it, unless it was handed to an
// owner with AddTo. Cancelling never emits Completed.
class Tween {
public:
    Tween();
    Tween(Tween&&) noexcept;
    Tween& operator=(Tween&&) noexcept;
    ~Tween();

    // Emits once when the last pass ends.
    Foundation::IObservable<Foundation::Unit>& Completed();
    bool IsPlaying() const;
    void Cancel();
    // From now on the tween lives until it ends or the owner disposes (a component's
    // Subscriptions(), a presenter's); the handle still reports on it.
    void AddTo(Foundation::CompositeSubscription& owner);

private:
    friend class TweenService;
    explicit Tween(std::shared_ptr<Detail::TweenState> state);

    std::shared_ptr<Detail::TweenState> state_;
    Foundation::Subscription cancel_;
};

// Runs tweens during the update phase of the frame loop's frames, after the behaviours.
// A steady frame of running tweens allocates nothing.
class TweenService {
public:
    explicit TweenService(FrameLoop& loop);
    TweenService(const TweenService&) = delete;
    TweenService& operator=(const TweenService&) = delete;
    ~TweenService();

    [[nodiscard]] Tween Play(TweenStep step, TweenOptions options = {});
    // The steps one after another.
    [[nodiscard]] Tween Sequence(std::vector<TweenStep> steps, TweenOptions options = {});

    std::size_t ActiveCount() const { return active_.size(); }

    // Moves every tween by one frame's time; the frame loop calls it.
    void Tick(float scaledDelta, float unscaledDelta);

private:
    std::shared_ptr<bool> GuardOf(Component& target);

    FrameLoop& loop_;
    std::vector<std::shared_ptr<Detail::TweenState>> active_;
    // One flag per target component, cleared by the component's own subscriptions when it goes.
    std::unordered_map<const Component*, std::shared_ptr<bool>> guards_;
    std::shared_ptr<char> lifetime_ = std::make_shared<char>();
    Foundation::Subscription tick_;  // last: goes first
};

namespace Tweens {
template <class C>
TweenStep Field(C& target, float C::*member, float to, float duration, Ease ease) {
    return Float(
        target, [&target, member] { return target.*member; },
        [&target, member](float v) {
            target.*member = v;
            Detail::FieldChanged(target);
        },
        to, duration, ease);
}
}  // namespace Tweens

}  // namespace Platform
