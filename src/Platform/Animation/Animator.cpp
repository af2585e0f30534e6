/*
 * Plays a state machine on an object tree. Tick chooses the time step and Advance does the work:
 * for each layer it moves time on, takes a transition, fires clip events and samples the states.
 * AddState and AddClip sum one layer's values, the layers are then combined in out_, and only
 * after the last layer is anything written to the objects. The controller is only read;
 * parameters, layer positions and mixing tables belong to the animator and are sized for its
 * controller by Reset.
 */
#include "Platform/Animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "Foundation/Log/Log.h"
#include "Platform/Scene/GameObject.h"

namespace Platform {

namespace {

// Where in its clip a state's time falls.
float ClipTimeAt(float normalized, float clipLength, bool loop) {
    if (clipLength <= 0.0F) {
        return 0.0F;
    }
    // Looping keeps the fractional part, so 2.25 passes of a 2 second clip fall at 0.5 seconds,
    // and floor brings -0.25 to 0.75. Without looping the time rests at the end once it gets
    // there.
    const float pass = loop ? normalized - std::floor(normalized) : std::clamp(normalized, 0.0F, 1.0F);
    return pass * clipLength;
}

}  // namespace

void Animator::DescribeFields(FieldTable<Animator>& table) {
    table.Field("controller", &Animator::controller);
    table.Field("timeMode", &Animator::timeMode);
    table.Field("speed", &Animator::speed);
}

void Animator::SetController(std::shared_ptr<const AnimatorController> value) {
    if (value != nullptr && !value->IsBuilt()) {
        Foundation::Log::Error("Animator on '{}': the state machine was not built (call Build after loading it)",
                               Owner().Path());
        // An unbuilt machine counts as none, because its curves have no slots in the value tables
        // yet.
        value = nullptr;
    }
    // Both copies are set even when the machine was refused. Advance compares them, so a
    // difference left here would bring the same error back on every step.
    controller = value;
    controller_ = std::move(value);
    checked_ = false;
    Reset();
}

void Animator::SetTimeSource(IAnimationTimeSource* source) {
    source_ = source;
    // The new clock may stand at any time, so its first reading only sets the starting point and
    // moves nothing.
    hasSourceTime_ = false;
}

void Animator::Reset() {
    parameters_.clear();
    layers_.clear();
    if (!controller_) {
        return;
    }
    // Values are kept in the controller's order, so an index from FindParameter fits both lists.
    // Every type is stored as a float, with bools and triggers as 0 or 1.
    for (const auto& p : controller_->Parameters()) {
        parameters_.push_back(p.defaultValue);
    }
    for (const auto& layer : controller_->Layers()) {
        LayerRun run;
        run.state = layer.defaultState;
        layers_.push_back(run);
    }
    // One slot for each binding. The curves and sprite tracks carry their slot's index, so these
    // sizes must match the controller that is playing.
    const std::size_t n = controller_->Bindings().size();
    sum_.assign(n, 0.0F);
    weight_.assign(n, 0.0F);
    out_.assign(n, 0.0F);
    has_.assign(n, 0);
    const std::size_t sprites = controller_->SpriteBindings().size();
    sprite_.assign(sprites, nullptr);
    spriteOut_.assign(sprites, nullptr);
    spriteWeight_.assign(sprites, 0.0F);
    // All states share one table of blend weights, so it has to fit the widest blend.
    std::size_t widest = 0;
    for (const auto& layer : controller_->Layers()) {
        for (const auto& state : layer.states) {
            widest = std::max(widest, state.blend.size());
        }
    }
    blendWeights_.assign(widest, 0.0F);
}

void Animator::Warn(std::string_view name, std::string_view problem, std::string_view fix) const {
    // Once per name and kind of mistake, whatever call made it.
    std::string key = std::string(fix) + '\n' + std::string(name);
    if (std::find(warned_.begin(), warned_.end(), key) != warned_.end()) {
        return;
    }
    warned_.push_back(std::move(key));
    Foundation::Log::Warning("Animator on '{}': {} \"{}\"; {}", Owner().Path(), problem, name, fix);
}

// Gives an index into parameters_, or -1 after a warning. On -1 the setters change nothing and the
// getters return false or 0.
int Animator::Parameter(std::string_view name, ParameterType type, std::string_view operation) const {
    if (!controller_) {
        Warn(name, fmt::format("{} without a state machine for", operation),
             "give the animator its state machine first");
        return -1;
    }
    const int index = controller_->FindParameter(name);
    if (index < 0) {
        Warn(name, fmt::format("{}: no parameter named", operation),
             "check the name against the state machine's parameters");
        return -1;
    }
    const auto actual = controller_->Parameters()[static_cast<std::size_t>(index)].type;
    // A trigger is stored like a bool, so SetBool and GetBool accept one; SetTrigger and
    // ResetTrigger do not accept a bool.
    const bool fits = actual == type || (type == ParameterType::Bool && actual == ParameterType::Trigger);
    if (!fits) {
        Warn(name,
             fmt::format("{}: the parameter is a {}, not a {}:", operation, ParameterTypeName(actual),
                         ParameterTypeName(type)),
             "use the call of its type");
        return -1;
    }
    return index;
}

void Animator::SetTrigger(std::string_view name) {
    if (const int i = Parameter(name, ParameterType::Trigger, "SetTrigger"); i >= 0) {
        parameters_[static_cast<std::size_t>(i)] = 1.0F;
    }
}
void Animator::ResetTrigger(std::string_view name) {
    if (const int i = Parameter(name, ParameterType::Trigger, "ResetTrigger"); i >= 0) {
        parameters_[static_cast<std::size_t>(i)] = 0.0F;
    }
}
void Animator::SetBool(std::string_view name, bool value) {
    if (const int i = Parameter(name, ParameterType::Bool, "SetBool"); i >= 0) {
        parameters_[static_cast<std::size_t>(i)] = value ? 1.0F : 0.0F;
    }
}
void Animator::SetInteger(std::string_view name, int value) {
    if (const int i = Parameter(name, ParameterType::Int, "SetInteger"); i >= 0) {
        parameters_[static_cast<std::size_t>(i)] = static_cast<float>(value);
    }
}
void Animator::SetFloat(std::string_view name, float value) {
    if (const int i = Parameter(name, ParameterType::Float, "SetFloat"); i >= 0) {
        // A NaN stored here would fail every comparison in BlendWeights and leave a blend with no
        // weight at all.
        parameters_[static_cast<std::size_t>(i)] = std::isfinite(value) ? value : 0.0F;
    }
}
bool Animator::GetBool(std::string_view name) const {
    const int i = Parameter(name, ParameterType::Bool, "GetBool");
    return i >= 0 && parameters_[static_cast<std::size_t>(i)] != 0.0F;
}
int Animator::GetInteger(std::string_view name) const {
    const int i = Parameter(name, ParameterType::Int, "GetInteger");
    return i >= 0 ? static_cast<int>(parameters_[static_cast<std::size_t>(i)]) : 0;
}
float Animator::GetFloat(std::string_view name) const {
    const int i = Parameter(name, ParameterType::Float, "GetFloat");
    return i >= 0 ? parameters_[static_cast<std::size_t>(i)] : 0.0F;
}
// Asks without logging, unlike the getters, so it suits parameters that may be absent.
bool Animator::HasParameter(std::string_view name) const {
    return controller_ && controller_->FindParameter(name) >= 0;
}

// During a fade this is still the state being left; the new name shows once the fade has ended.
std::string_view Animator::CurrentStateName(int layer) const {
    if (!controller_ || layer < 0 || static_cast<std::size_t>(layer) >= layers_.size()) {
        return {};
    }
    const auto& run = layers_[static_cast<std::size_t>(layer)];
    return controller_->Layers()[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(run.state)].name;
}

std::string_view Animator::CurrentTag(int layer) const {
    if (!controller_ || layer < 0 || static_cast<std::size_t>(layer) >= layers_.size()) {
        return {};
    }
    const auto& run = layers_[static_cast<std::size_t>(layer)];
    return controller_->Layers()[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(run.state)].tag;
}

float Animator::NormalizedTime(int layer) const {
    if (!controller_ || layer < 0 || static_cast<std::size_t>(layer) >= layers_.size()) {
        return 0.0F;
    }
    const auto& run = layers_[static_cast<std::size_t>(layer)];
    const auto& state =
        controller_->Layers()[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(run.state)];
    const float length = StateLength(state);
    // The result is not wrapped: 2.5 in a looping state means halfway through the third pass. A
    // state without length counts as finished.
    return length > 0.0F ? run.time / length : 1.0F;
}

bool Animator::IsInTransition(int layer) const {
    // Reset leaves layers_ empty when there is no controller, so the range test covers that case
    // too.
    return layer >= 0 && static_cast<std::size_t>(layer) < layers_.size() &&
           layers_[static_cast<std::size_t>(layer)].next >= 0;
}

// Fills blendWeights_ for a state that has blend children in ascending threshold order. At most
// two neighbours get a share, and the shares add up to 1.
void Animator::BlendWeights(const AnimatorState& state) const {
    std::fill(blendWeights_.begin(), blendWeights_.end(), 0.0F);
    const float x = parameters_[static_cast<std::size_t>(state.blendParameter)];
    const auto& children = state.blend;
    if (x <= children.front().threshold) {
        blendWeights_[0] = 1.0F;
        return;
    }
    if (x >= children.back().threshold) {
        blendWeights_[children.size() - 1] = 1.0F;
        return;
    }
    for (std::size_t i = 0; i + 1 < children.size(); ++i) {
        if (x <= children[i + 1].threshold) {
            // x lies above children[i].threshold, or an earlier return would have been taken, so
            // the divisor is positive. With thresholds 0 and 2, x = 0.5 gives weights 0.75 and
            // 0.25.
            const float f = (x - children[i].threshold) / (children[i + 1].threshold - children[i].threshold);
            blendWeights_[i] = 1.0F - f;
            blendWeights_[i + 1] = f;
            return;
        }
    }
}

// For a blend this overwrites blendWeights_, so weights worked out for another state do not
// survive the call.
float Animator::StateLength(const AnimatorState& state) const {
    const auto& clips = controller_->Clips();
    if (state.clip >= 0) {
        return clips[static_cast<std::size_t>(state.clip)].length;
    }
    // A blend lasts as long as its clips, weighted as they are now.
    BlendWeights(state);
    float length = 0.0F;
    for (std::size_t i = 0; i < state.blend.size(); ++i) {
        // Weights of 0.75 and 0.25 on clips of 1 and 2 seconds give a length of 1.25 seconds.
        length += blendWeights_[i] * clips[static_cast<std::size_t>(state.blend[i].clip)].length;
    }
    return length;
}

float Animator::StateSpeed(const AnimatorState& state) const {
    float s = state.speed * speed;
    if (state.speedParameter >= 0) {
        s *= parameters_[static_cast<std::size_t>(state.speedParameter)];
    }
    return std::isfinite(s) ? s : 0.0F;
}

// `run` must be an element of layers_, not a copy: its layer's index is taken from its address.
bool Animator::Holds(const AnimatorTransition& t, const LayerRun& run) const {
    if (t.from >= 0 && t.from != run.state) {
        return false;
    }
    // A transition from any state would otherwise restart its own target on every step while its
    // conditions hold.
    if (t.from < 0 && t.to == run.state && !t.toSelf) {
        return false;
    }
    if (t.exitTime) {
        const auto& layers = controller_->Layers();
        const auto layer = static_cast<std::size_t>(&run - layers_.data());
        const auto& state = layers[layer].states[static_cast<std::size_t>(run.state)];
        const float length = StateLength(state);
        const float normalized = length > 0.0F ? run.time / length : 1.0F;
        // Time is counted across passes, so once a looping state has passed an exit time of 0.75
        // the test stays true in later passes as well.
        if (normalized < *t.exitTime) {
            return false;
        }
    }
    // All conditions must hold; a transition without conditions depends on the tests above alone.
    for (const auto& c : t.conditions) {
        const float v = parameters_[static_cast<std::size_t>(c.parameter)];
        bool ok = false;
        switch (c.mode) {
            case ConditionMode::If:
                ok = v != 0.0F;
                break;
            case ConditionMode::IfNot:
                ok = v == 0.0F;
                break;
            case ConditionMode::Greater:
                ok = v > c.threshold;
                break;
            case ConditionMode::Less:
                ok = v < c.threshold;
                break;
            case ConditionMode::Equals:
                ok = v == c.threshold;
                break;
            case ConditionMode::NotEquals:
                ok = v != c.threshold;
                break;
        }
        if (!ok) {
            return false;
        }
    }
    return true;
}

void Animator::Take(const AnimatorTransition& t, LayerRun& run) {
    // The triggers it tested are used up, so one SetTrigger moves the machine once.
    for (const auto& c : t.conditions) {
        if (controller_->Parameters()[static_cast<std::size_t>(c.parameter)].type == ParameterType::Trigger) {
            // The layers share the parameters, so a layer handled later in the same step already
            // finds this trigger at 0.
            parameters_[static_cast<std::size_t>(c.parameter)] = 0.0F;
        }
    }
    const auto layer = static_cast<std::size_t>(&run - layers_.data());
    const auto& target = controller_->Layers()[layer].states[static_cast<std::size_t>(t.to)];
    // The offset is a share of the target's length: 0.25 into a 2 second state starts it at 0.5
    // seconds.
    const float startTime = t.offset * StateLength(target);
    if (t.duration <= 0.0F) {
        run.state = t.to;
        run.time = startTime;
        run.clipTime = -1.0F;
        run.next = -1;
        return;
    }
    // run.state stays as it is while fading; Advance keeps playing both states and swaps them when
    // the fade is over. The duration is above 0 here, which the division in Advance relies on.
    run.next = t.to;
    run.nextTime = startTime;
    run.nextClipTime = -1.0F;
    run.fade = 0.0F;
    run.fadeDuration = t.duration;
}

bool Animator::FireEvents(int layer, const AnimatorState& state, float length, float from, float to) {
    // A blend has no single clip to take events from, so only states with a clip of their own
    // raise them.
    if (state.clip < 0 || length <= 0.0F) {
        return true;
    }
    const AnimatorController* machine = controller_.get();
    const auto& clip = controller_->Clips()[static_cast<std::size_t>(state.clip)];
    // A loop stepping from 0.9 to 0.1 fires events at 0.95 and 0.05 but not one at 0.5. Each event
    // fires at most once per call, however long the step was.
    for (const auto& e : clip.events) {
        // `from` is -1 on entry, so an event at 0 fires; a loop that wrapped sees both ends.
        const bool passed = from <= to ? (e.time > from && e.time <= to) : (e.time > from || e.time <= to);
        if (passed) {
            events_.OnNext(AnimatorEvent{e.name, layer});
            if (controller_.get() != machine) {
                return false;  // a listener gave the animator another machine: this frame is over
            }
        }
    }
    return true;
}

void Animator::AddClip(const AnimationClip& clip, float clipTime, float w) {
    for (const auto& c : clip.curves) {
        const auto b = static_cast<std::size_t>(c.binding);
        // The weights are summed beside the values because a field may be animated by only some of
        // the clips being mixed; Advance divides by the sum.
        sum_[b] += w * c.curve.Evaluate(clipTime);
        weight_[b] += w;
    }
    for (const auto& s : clip.sprites) {
        const auto b = static_cast<std::size_t>(s.binding);
        // Pictures cannot be mixed, so the largest weight wins. The strict comparison keeps the
        // earlier state's picture on a tie and ignores clips of weight 0.
        if (const SpriteKey* key = s.At(clipTime); key != nullptr && w > spriteWeight_[b]) {
            spriteWeight_[b] = w;
            // This points into the clip, so it is good only while the controller that owns the
            // clip is alive.
            sprite_[b] = &key->sprite;
        }
    }
}

void Animator::AddState(const AnimatorState& state, float time, float w) {
    const auto& clips = controller_->Clips();
    const float length = StateLength(state);
    const float normalized = length > 0.0F ? time / length : 1.0F;
    if (state.clip >= 0) {
        const auto& clip = clips[static_cast<std::size_t>(state.clip)];
        AddClip(clip, ClipTimeAt(normalized, clip.length, state.loop), w);
        return;
    }
    // All clips of a blend are sampled at the same share of their own length, which keeps them in
    // phase: halfway is 0.5 seconds in a 1 second clip and 1 second in a 2 second one.
    BlendWeights(state);
    for (std::size_t i = 0; i < state.blend.size(); ++i) {
        if (blendWeights_[i] > 0.0F) {
            const auto& clip = clips[static_cast<std::size_t>(state.blend[i].clip)];
            AddClip(clip, ClipTimeAt(normalized, clip.length, state.loop), w * blendWeights_[i]);
        }
    }
}

// Runs once for each controller set, on the next step. It only warns; fields that can be applied
// still play.
void Animator::CheckBindings() {
    checked_ = true;
    for (const auto& b : controller_->Bindings()) {
        const GameObject* object = Owner().Find(b.path);
        if (object == nullptr) {
            Warn(b.path, "a clip animates a missing object:", "check the clip's path against the object's children");
        } else if (!CanApplyClipProperty(*object, b.property)) {
            Warn(b.path, fmt::format("a clip animates {}, which this object lacks:", ClipPropertyName(b.property)),
                 "add the component or fix the clip's path");
        }
    }
}

void Animator::Tick() {
    float delta = AnimationTime::DeltaTime(timeMode);
    if (timeMode == TimeMode::Source) {
        // Without a source the animator stands still, though Advance still tests transitions and
        // applies values.
        delta = 0.0F;
        if (source_ != nullptr) {
            const double now = source_->AnimationTimeNow();
            // A source that jumps back (a restarted song) does not run states backwards.
            delta = hasSourceTime_ ? static_cast<float>(std::max(0.0, now - lastSourceTime_)) : 0.0F;
            // Stored after a jump back too, so time moves on from the new position. A clock going
            // from 40 to 0 gives a step of 0, and the next step counts from 0.
            lastSourceTime_ = now;
            hasSourceTime_ = true;
        }
    }
    Advance(delta);
}

void Animator::Advance(float seconds) {
    // After a refused machine both pointers are null, so this does not run again until the field
    // is given another one.
    if (controller != controller_) {
        SetController(controller);  // set from the template
    }
    if (!controller_) {
        return;
    }
    if (!checked_) {
        CheckBindings();
    }
    // A bad step counts as 0 rather than ending the call, so the pose is still worked out and
    // written.
    if (!std::isfinite(seconds) || seconds < 0.0F) {
        seconds = 0.0F;
    }
    // Held, so that a listener of the events replacing the machine cannot free it under us.
    const auto machine = controller_;
    const auto& layers = machine->Layers();
    // These hold the result across layers and are cleared once per step; sum_, weight_ and the
    // sprite pair are cleared for each layer.
    std::fill(out_.begin(), out_.end(), 0.0F);
    std::fill(has_.begin(), has_.end(), 0);
    std::fill(spriteOut_.begin(), spriteOut_.end(), nullptr);
    for (std::size_t li = 0; li < layers.size(); ++li) {
        const auto& layer = layers[li];
        LayerRun& run = layers_[li];
        const int layerIndex = static_cast<int>(li);

        // Time moves, then what may leave leaves, then the states are sampled where they are.
        // The first step shows the default state at its start; later ones move time on.
        if (started_) {
            const auto& state = layer.states[static_cast<std::size_t>(run.state)];
            run.time += seconds * StateSpeed(state);
            // Both states keep moving during a fade, each at its own speed, while the fade itself
            // runs on the unscaled step passed in.
            if (run.next >= 0) {
                run.nextTime += seconds * StateSpeed(layer.states[static_cast<std::size_t>(run.next)]);
                run.fade += seconds;
                if (run.fade >= run.fadeDuration) {
                    // The incoming state carries on from the time it has reached. Its clip time
                    // moves along with it, so events already fired during the fade do not fire
                    // again.
                    run.state = run.next;
                    run.time = run.nextTime;
                    run.clipTime = run.nextClipTime;
                    run.next = -1;
                }
            }
        }
        // A running fade is not interrupted: transitions wait until it has ended. The first one in
        // the list that holds is taken, so their order is their priority, and a layer takes at
        // most one per step.
        if (run.next < 0) {
            for (const auto& t : layer.transitions) {
                if (Holds(t, run)) {
                    Take(t, run);
                    break;
                }
            }
        }
        const auto& state = layer.states[static_cast<std::size_t>(run.state)];
        {
            const float length = StateLength(state);
            const float normalized = length > 0.0F ? run.time / length : 1.0F;
            // A blend gets length 0 here, which puts its clip time at 0 and keeps FireEvents
            // silent; AddState works out the real clip times of a blend.
            const float clipLength =
                state.clip >= 0 ? controller_->Clips()[static_cast<std::size_t>(state.clip)].length : 0.0F;
            const float clipTime = ClipTimeAt(normalized, clipLength, state.loop);
            // Events go out before anything is written to the objects, so leaving here applies
            // none of this step's values.
            if (!FireEvents(layerIndex, state, clipLength, run.clipTime, clipTime)) {
                return;
            }
            run.clipTime = clipTime;
        }

        std::fill(sum_.begin(), sum_.end(), 0.0F);
        std::fill(weight_.begin(), weight_.end(), 0.0F);
        std::fill(sprite_.begin(), sprite_.end(), nullptr);
        std::fill(spriteWeight_.begin(), spriteWeight_.end(), 0.0F);
        // With 0.1 of a 0.4 second fade done, f is 0.25 and the outgoing state keeps 0.75. On the
        // step that starts a fade f is 0, so the new state adds nothing yet.
        const float f = run.next >= 0 ? std::clamp(run.fade / run.fadeDuration, 0.0F, 1.0F) : 0.0F;
        AddState(state, run.time, 1.0F - f);
        if (run.next >= 0) {
            const auto& next = layer.states[static_cast<std::size_t>(run.next)];
            AddState(next, run.nextTime, f);
            const float length = StateLength(next);
            const float normalized = length > 0.0F ? run.nextTime / length : 1.0F;
            const float clipLength =
                next.clip >= 0 ? controller_->Clips()[static_cast<std::size_t>(next.clip)].length : 0.0F;
            const float clipTime = ClipTimeAt(normalized, clipLength, next.loop);
            if (!FireEvents(layerIndex, next, clipLength, run.nextClipTime, clipTime)) {
                return;
            }
            run.nextClipTime = clipTime;
        }
        // Later layers override earlier ones by their weight; the first is laid down whole.
        for (std::size_t b = 0; b < sum_.size(); ++b) {
            // No state in this layer animates the field, so what earlier layers gave it stays.
            if (weight_[b] <= 0.0F) {
                continue;
            }
            // Dividing by the weight gives a field that only one fading state animates its full
            // value: 10 at weight 0.3 sums to 3 and comes back as 10.
            const float v = sum_[b] / weight_[b];
            // Over an earlier 10, a layer of weight 0.25 with value 20 gives 12.5. A field that no
            // earlier layer has set takes the value whole, whatever the layer's weight.
            out_[b] = has_[b] != 0 && li > 0 ? out_[b] + (v - out_[b]) * layer.weight : v;
            has_[b] = 1;
        }
        for (std::size_t b = 0; b < sprite_.size(); ++b) {
            // A picture is either replaced or kept, so a later layer needs at least half weight to
            // replace one already chosen.
            if (sprite_[b] != nullptr && (spriteOut_[b] == nullptr || li == 0 || layer.weight >= 0.5F)) {
                spriteOut_[b] = sprite_[b];
            }
        }
    }
    started_ = true;

    const auto& bindings = controller_->Bindings();
    for (std::size_t b = 0; b < bindings.size(); ++b) {
        // Fields that no playing clip animates are left alone, so they keep the value they last
        // had.
        if (has_[b] != 0) {
            // Objects are looked up by path on every step, so one that is missing now is picked up
            // when it appears.
            if (GameObject* object = Owner().Find(bindings[b].path)) {
                ApplyClipProperty(*object, bindings[b].property, out_[b]);
            }
        }
    }
    const auto& sprites = controller_->SpriteBindings();
    for (std::size_t b = 0; b < sprites.size(); ++b) {
        if (spriteOut_[b] != nullptr) {
            if (GameObject* object = Owner().Find(sprites[b])) {
                ApplySprite(*object, *spriteOut_[b]);
            }
        }
    }
}

}  // namespace Platform
