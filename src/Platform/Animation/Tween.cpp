/*
 * Builds tween steps and plays them in sequence each frame. The Tweens functions wrap a target's
 * getter and setter, or a callback, in a track; TweenService turns a list of steps into a
 * TweenState that it shares with the returned Tween handle. Tick advances each active state, and
 * Advance carries it through its steps and passes. Cancelling or losing a target only marks the
 * state finished, and Tick removes it from the active list afterwards.
 */
#include "Platform/Animation/Tween.h"

#include <algorithm>

#include "Platform/Render/CanvasGroup.h"
#include "Platform/Render/Graphic.h"
#include "Platform/Render/Image.h"
#include "Platform/Render/UIVersion.h"
#include "Platform/Scene/RectTransform.h"

namespace Platform {

namespace Detail {

// Needed by Tweens::Field, which writes the member directly, with no setter in between to report
// the change.
void FieldChanged(const Component& target) {
    UIVersion::Bump(target.Owner());
}

// Progress of one sequence, shared by the handle and the service. The finished flag is how either
// side tells the other that the tween is over.
struct TweenState {
    std::vector<TweenStep> steps;
    std::vector<std::shared_ptr<bool>> targetsAlive;
    // Set once per step and kept across passes, so a repeated pass reuses the start value read the
    // first time.
    std::vector<bool> begun;
    TweenOptions options;
    float length = 0.0F;  // of one pass
    // Counts steps done in this pass, whatever the direction; Advance converts it to an index into
    // steps.
    std::size_t step = 0;
    float elapsed = 0.0F;  // into the current step, its delay included
    int passesDone = 0;
    bool backwards = false;
    bool entered = false;  // the current step's callback has run
    bool finished = false;
    Foundation::EventStream<Foundation::Unit> completed;
};

}  // namespace Detail

namespace {

using Detail::TweenState;

// A track from the value at Begin to a fixed end, through a getter and a setter.
template <class V, class Get, class Set>
class FromCurrent final : public TweenTrack {
public:
    FromCurrent(V to, Get get, Set set) : to_(to), get_(std::move(get)), set_(std::move(set)) {}
    // Read when the step first starts rather than when it is built, so a second move in a sequence
    // starts where the first one left the target.
    void Begin() override { from_ = get_(); }
    void Apply(float eased) override { set_(from_ + (to_ - from_) * eased); }

private:
    V from_{};
    V to_;
    Get get_;
    Set set_;
};

// The getter and setter usually hold a reference to the target, so the target is also recorded in
// the step; Sequence takes a guard for it, which Tick checks before advancing.
template <class V, class Get, class Set>
TweenStep Make(Component* target, V to, float duration, Ease ease, Get get, Set set) {
    TweenStep step;
    step.duration = duration;
    step.ease = ease;
    step.target = target;
    step.track = std::make_shared<FromCurrent<V, Get, Set>>(to, std::move(get), std::move(set));
    return step;
}

// Both ends are known up front, so Begin is left as the empty default.
template <class V>
class FixedRange final : public TweenTrack {
public:
    FixedRange(V from, V to, std::function<void(const V&)> apply) : from_(from), to_(to), apply_(std::move(apply)) {}
    void Apply(float eased) override { apply_(from_ + (to_ - from_) * eased); }

private:
    V from_;
    V to_;
    std::function<void(const V&)> apply_;
};

}  // namespace

namespace Tweens {

TweenStep Move(Transform& target, const glm::vec3& to, float duration, Ease ease) {
    return Make(
        &target, to, duration, ease, [&target] { return target.LocalPosition(); },
        [&target](const glm::vec3& v) { target.SetLocalPosition(v); });
}

TweenStep MoveAnchored(RectTransform& target, const glm::vec2& to, float duration, Ease ease) {
    return Make(
        &target, to, duration, ease, [&target] { return target.AnchoredPosition(); },
        [&target](const glm::vec2& v) { target.SetAnchoredPosition(v); });
}

TweenStep Scale(Transform& target, const glm::vec3& to, float duration, Ease ease) {
    return Make(
        &target, to, duration, ease, [&target] { return target.LocalScale(); },
        [&target](const glm::vec3& v) { target.SetLocalScale(v); });
}

TweenStep Rotate(Transform& target, const glm::vec3& to, float duration, Ease ease) {
    return Make(
        &target, to, duration, ease, [&target] { return target.LocalEulerAngles(); },
        [&target](const glm::vec3& v) { target.SetLocalEulerAngles(v); });
}

TweenStep RotateZ(RectTransform& target, float to, float duration, Ease ease) {
    return Make(
        &target, to, duration, ease, [&target] { return target.RotationZ(); },
        [&target](float v) { target.SetRotationZ(v); });
}

TweenStep Fade(Graphic& target, float to, float duration, Ease ease) {
    return Make(
        &target, to, duration, ease, [&target] { return target.GetColor().a; },
        [&target](float v) {
            // The colour is read anew each time, so only alpha is replaced and changes made to the
            // other channels during the fade are kept.
            Color c = target.GetColor();
            c.a = v;
            target.SetColor(c);
        });
}

TweenStep Fade(CanvasGroup& target, float to, float duration, Ease ease) {
    return Make(
        &target, to, duration, ease, [&target] { return target.Alpha(); }, [&target](float v) { target.SetAlpha(v); });
}

TweenStep Fill(Image& target, float to, float duration, Ease ease) {
    return Make(
        &target, to, duration, ease, [&target] { return target.FillAmount(); },
        [&target](float v) { target.SetFillAmount(v); });
}

TweenStep Float(Component& target, std::function<float()> get, std::function<void(float)> set, float to, float duration,
                Ease ease) {
    return Make(&target, to, duration, ease, std::move(get), std::move(set));
}

TweenStep Value(float from, float to, float duration, std::function<void(float)> apply, Ease ease) {
    TweenStep step;
    step.duration = duration;
    step.ease = ease;
    step.track =
        std::make_shared<FixedRange<float>>(from, to, [apply = std::move(apply)](const float& v) { apply(v); });
    return step;
}

TweenStep Value(const glm::vec4& from, const glm::vec4& to, float duration, std::function<void(const glm::vec4&)> apply,
                Ease ease) {
    TweenStep step;
    step.duration = duration;
    step.ease = ease;
    step.track = std::make_shared<FixedRange<glm::vec4>>(from, to, std::move(apply));
    return step;
}

TweenStep Interval(float seconds) {
    TweenStep step;
    step.duration = seconds;
    return step;
}

// With no duration the step completes in the frame it starts, and time left over goes to the next
// step. Backward yoyo passes skip the callback.
TweenStep Call(std::function<void()> callback) {
    TweenStep step;
    step.call = std::move(callback);
    return step;
}

}  // namespace Tweens

// An empty handle gets a state that is already finished, so Completed has a stream to return and
// IsPlaying is false.
Tween::Tween() : state_(std::make_shared<TweenState>()) {
    state_->finished = true;
}
Tween::Tween(std::shared_ptr<TweenState> state) : state_(std::move(state)) {
    // The weak pointer lets an owner hold this subscription long after the tween has ended without
    // keeping its steps and captures in memory.
    cancel_ = Foundation::Subscription([weak = std::weak_ptr<TweenState>(state_)] {
        if (auto alive = weak.lock()) {
            alive->finished = true;
        }
    });
}
Tween::Tween(Tween&&) noexcept = default;
Tween& Tween::operator=(Tween&&) noexcept = default;
Tween::~Tween() = default;

Foundation::IObservable<Foundation::Unit>& Tween::Completed() {
    return state_->completed;
}
bool Tween::IsPlaying() const {
    // A moved-from handle has no state.
    return state_ != nullptr && !state_->finished;
}
void Tween::Cancel() {
    cancel_.Dispose();
}
void Tween::AddTo(Foundation::CompositeSubscription& owner) {
    owner += std::move(cancel_);
}

TweenService::TweenService(FrameLoop& loop) : loop_(loop) {
    // Both deltas are passed on because each tween picks its own clock in Tick.
    tick_ = loop_.EveryUpdate().Subscribe([this](const Foundation::Unit&) {
        const float delta = loop_.Time().DeltaTime();
        Tick(delta * AnimationTime::TimeScale(), delta);
    });
}

TweenService::~TweenService() = default;

// Tweens on the same component share one flag. The component's subscriptions hold the callback
// that clears it, so the flag falls even if the service has already gone.
std::shared_ptr<bool> TweenService::GuardOf(Component& target) {
    auto& guard = guards_[&target];
    if (!guard) {
        guard = std::make_shared<bool>(true);
        target.Subscriptions() +=
            Foundation::Subscription([alive = guard, lifetime = std::weak_ptr<char>(lifetime_), this, key = &target] {
                *alive = false;
                // The component may outlive the service, in which case guards_ no longer exists.
                // Erasing the entry matters because a later component at the same address must get
                // a fresh flag.
                if (!lifetime.expired()) {
                    guards_.erase(key);
                }
            });
    }
    return guard;
}

Tween TweenService::Play(TweenStep step, TweenOptions options) {
    std::vector<TweenStep> steps;
    steps.push_back(std::move(step));
    return Sequence(std::move(steps), options);
}

Tween TweenService::Sequence(std::vector<TweenStep> steps, TweenOptions options) {
    auto state = std::make_shared<TweenState>();
    for (auto& step : steps) {
        // Negative times become 0, so a step can never add time back to elapsed.
        step.delay = std::max(0.0F, step.delay);
        step.duration = std::max(0.0F, step.duration);
        state->length += step.delay + step.duration;
        if (step.target != nullptr) {
            state->targetsAlive.push_back(GuardOf(*step.target));
        }
    }
    state->begun.assign(steps.size(), false);
    state->steps = std::move(steps);
    state->options = options;
    // The start delay is time owed: with 0.5 the clock begins at -0.5 and the first step waits for
    // it to reach its own delay. Later passes do not reset the clock, so the delay applies once.
    state->elapsed = -std::max(0.0F, options.delay);
    // An empty sequence is finished from the start; it never becomes active and never emits
    // Completed.
    state->finished = state->steps.empty();
    if (!state->finished) {
        active_.push_back(state);
    }
    return Tween(std::move(state));
}

namespace {

// Runs one tween for `delta` seconds; returns whether it has just completed.
bool Advance(TweenState& s, float delta) {
    s.elapsed += delta;
    // A pass that takes no time runs once a frame, so an endless one cannot hang the frame.
    bool passEnded = false;
    // One frame may cross several steps. With steps of 0.2 and 0.5 seconds and elapsed at 0.3, the
    // first is applied at its end, 0.1 is carried over, and the second is applied at progress 0.2.
    while (!s.finished && !passEnded) {
        // A backward pass takes the steps from last to first: of three, step 0 is index 2.
        const std::size_t index = s.backwards ? s.steps.size() - 1 - s.step : s.step;
        TweenStep& step = s.steps[index];
        if (s.elapsed < step.delay) {
            return false;
        }
        if (!s.begun[index]) {
            s.begun[index] = true;
            if (step.track) {
                step.track->Begin();
            }
        }
        // The callback runs once per entry into the step, not every frame; the flag is cleared
        // when the step ends.
        if (!s.entered) {
            s.entered = true;
            if (step.call && !s.backwards) {
                step.call();
                if (s.finished) {
                    return false;  // the callback cancelled it
                }
            }
        }
        const float into = s.elapsed - step.delay;
        // A step without duration jumps to its end, which also avoids dividing by zero.
        const float progress = step.duration > 0.0F ? std::min(1.0F, into / step.duration) : 1.0F;
        if (step.track) {
            // Progress is reversed before easing, so a backward pass retraces the same curve
            // instead of easing afresh from the other end.
            step.track->Apply(Evaluate(step.ease, s.backwards ? 1.0F - progress : progress));
        }
        if (progress < 1.0F) {
            return false;
        }
        // Subtracting rather than zeroing keeps the overshoot, so a long sequence does not drift
        // with the frame rate.
        s.elapsed -= step.delay + step.duration;
        s.entered = false;
        if (++s.step < s.steps.size()) {
            continue;
        }
        s.step = 0;
        ++s.passesDone;
        // Each direction of a yoyo counts as a pass, so there and back needs loops = 2. With 0 or
        // less this is never true.
        if (s.options.loops > 0 && s.passesDone >= s.options.loops) {
            s.finished = true;
            return true;
        }
        if (s.options.loopMode == LoopMode::Yoyo) {
            s.backwards = !s.backwards;
        }
        passEnded = s.length <= 0.0F;
    }
    return false;
}

}  // namespace

void TweenService::Tick(float scaledDelta, float unscaledDelta) {
    // Tweens started by a callback during this tick wait for the next one.
    const std::size_t count = active_.size();
    // Callbacks may start tweens and grow active_, so entries are reached by index, and finished
    // ones stay in place until the loop is over.
    for (std::size_t i = 0; i < count; ++i) {
        // Held, so that a callback dropping the last handle cannot free it under us.
        TweenState& s = *active_[i];
        if (s.finished) {
            continue;
        }
        // One lost target ends the whole sequence, even if its step has already run or is still to
        // come, and Completed is not emitted.
        if (std::any_of(s.targetsAlive.begin(), s.targetsAlive.end(), [](const auto& alive) { return !*alive; })) {
            s.finished = true;
            continue;
        }
        // Any mode other than Unscaled runs on scaled time.
        if (Advance(s, s.options.time == TimeMode::Unscaled ? unscaledDelta : scaledDelta)) {
            const auto keep = active_[i];
            keep->completed.OnNext();
        }
    }
    std::erase_if(active_, [](const auto& s) { return s->finished; });
}

}  // namespace Platform
