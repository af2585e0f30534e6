/*
 * Turns the JSON description of a state machine into vectors in which parameters, clips and states
 * refer to each other by index instead of by name. Parse takes a JSON value and Load a settings
 * asset; both leave the raw JSON in the controller and then call Build, which does the checking.
 * Build handles parameters, then clips, then layers, because states and conditions look names up
 * in what the earlier passes stored. A broken rule throws FieldError, and the message gathers its
 * place in the JSON on the way out. Afterwards FindParameter and FindState turn a name into an
 * index or -1.
 */
#include "Platform/Animation/AnimatorController.h"

#include <algorithm>

#include "Platform/Animation/AnimationJson.h"
#include "Platform/Templates/TemplateLoader.h"

namespace Platform {

using AnimationJson::OnlyKeys;
using AnimationJson::Required;

namespace {

// Calls nest, and each level puts its own place in front of the message, so a bad clip name comes
// out as: layers[0]: states[2]: "clip": no clip is named "Run". The plain auto return type drops
// references: a decode that returns const json& yields a copy here, and callers that bind it to a
// const reference keep that copy alive.
template <class F>
auto Within(std::string_view where, F&& decode) {
    try {
        return decode();
    } catch (const FieldError& error) {
        throw FieldError(fmt::format("{}: {}", where, error.what()));
    }
}

// The fallback is for a missing key only. A key that is present with null still goes to the codec,
// unlike "exitTime" in Build, where null counts as absent.
template <class V>
V Optional(const nlohmann::json& object, const char* key, V fallback) {
    const auto it = object.find(key);
    return it == object.end() ? fallback
                              : Within(fmt::format("\"{}\"", key), [&] { return FieldCodec<V>::Decode(*it); });
}

// Hands back the same reference it was given, so it can wrap an expression. Exactly MaxEntries
// elements still pass.
const nlohmann::json& Array(const nlohmann::json& value) {
    if (!value.is_array()) {
        Detail::ExpectedButGot("an array", value);
    }
    if (value.size() > AnimatorController::MaxEntries) {
        throw FieldError(fmt::format("more than {} entries", AnimatorController::MaxEntries));
    }
    return value;
}

// Triggers and bools are tested by state, numbers by comparison. Equals and NotEquals are open to
// ints but not to floats, which have only Greater and Less.
bool ModeFits(ConditionMode mode, ParameterType type) {
    switch (type) {
        case ParameterType::Trigger:
            return mode == ConditionMode::If;
        case ParameterType::Bool:
            return mode == ConditionMode::If || mode == ConditionMode::IfNot;
        case ParameterType::Int:
            return mode != ConditionMode::If && mode != ConditionMode::IfNot;
        case ParameterType::Float:
            return mode == ConditionMode::Greater || mode == ConditionMode::Less;
    }
    return false;
}

}  // namespace

// The decoders here look at the outer shape only and return the JSON unchanged; names, duplicates
// and ranges wait for Build.
void AnimatorController::DescribeFields(FieldTable<AnimatorController>& table) {
    // Kept as written and checked together by Build: states name clips and parameters, and a
    // settings asset's fields arrive in no fixed order.
    table.Field("parameters", &AnimatorController::parametersJson_, [](const nlohmann::json& v) {
        (void)Array(v);
        return v;
    });
    table.Field("clips", &AnimatorController::clipsJson_, [](const nlohmann::json& v) {
        if (!v.is_object()) {
            Detail::ExpectedButGot("an object of clips by name", v);
        }
        return v;
    });
    table.Field("layers", &AnimatorController::layersJson_, [](const nlohmann::json& v) {
        (void)Array(v);
        return v;
    });
}

// Fills the raw members directly, without the decoders of DescribeFields, so Build has to check
// the shapes again itself. A FieldError from Build leaves through here and the half-built
// controller is dropped with it.
std::shared_ptr<const AnimatorController> AnimatorController::Parse(const nlohmann::json& value) {
    OnlyKeys(value, {"parameters", "clips", "layers"}, "state machine");
    auto controller = std::make_shared<AnimatorController>();
    if (value.contains("parameters")) {
        controller->parametersJson_ = value["parameters"];
    }
    if (value.contains("clips")) {
        controller->clipsJson_ = value["clips"];
    }
    if (value.contains("layers")) {
        controller->layersJson_ = value["layers"];
    }
    controller->Build();
    return controller;
}

// Build must run after LoadSettings, once all the fields are in. Its FieldError knows only the
// place inside the JSON, so it is rethrown as a TemplateError that also names the resource.
std::shared_ptr<const AnimatorController> AnimatorController::Load(TemplateLoader& loader,
                                                                   std::string_view resourcePath) {
    std::shared_ptr<AnimatorController> controller = loader.LoadSettings<AnimatorController>(resourcePath);
    try {
        controller->Build();
    } catch (const FieldError& error) {
        throw TemplateError(fmt::format("{}: AnimatorController: {}", resourcePath, error.what()));
    }
    return controller;
}

// Names are unique once Build has passed, so the first match is the only one. Build also calls
// this on the partly filled list, to spot duplicates and to resolve references.
int AnimatorController::FindParameter(std::string_view name) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i) {
        if (parameters_[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int AnimatorController::FindState(int layer, std::string_view name) const {
    // The sign is tested before the cast, since a negative layer would become a huge unsigned
    // number.
    if (layer < 0 || static_cast<std::size_t>(layer) >= layers_.size()) {
        return -1;
    }
    const auto& states = layers_[static_cast<std::size_t>(layer)].states;
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Everything derived is cleared first, so a second call starts afresh instead of appending. If a
// check throws, the vectors keep what was read so far and built_ stays false, which is what tells
// such a controller from a usable one.
void AnimatorController::Build() {
    built_ = false;
    parameters_.clear();
    clips_.clear();
    clipNames_.clear();
    layers_.clear();
    bindings_.clear();
    spriteBindings_.clear();

    static const EnumDecoder<ParameterType> types({{"trigger", ParameterType::Trigger},
                                                   {"bool", ParameterType::Bool},
                                                   {"int", ParameterType::Int},
                                                   {"float", ParameterType::Float}});
    static const EnumDecoder<ConditionMode> modes({{"if", ConditionMode::If},
                                                   {"ifNot", ConditionMode::IfNot},
                                                   {"greater", ConditionMode::Greater},
                                                   {"less", ConditionMode::Less},
                                                   {"equals", ConditionMode::Equals},
                                                   {"notEquals", ConditionMode::NotEquals}});

    const auto& params = Within("parameters", [&]() -> const nlohmann::json& { return Array(parametersJson_); });
    for (std::size_t i = 0; i < params.size(); ++i) {
        Within(fmt::format("parameters[{}]", i), [&] {
            const auto& p = params[i];
            OnlyKeys(p, {"name", "type", "default"}, "parameter");
            AnimatorParameter parameter;
            parameter.name = FieldCodec<std::string>::Decode(Required(p, "name"));
            parameter.type = Within("\"type\"", [&] { return types(Required(p, "type")); });
            if (p.contains("default")) {
                const auto& d = p["default"];
                // All types share one float: a bool or trigger becomes 1 or 0, and an int is
                // converted, which is exact up to 16777216 in size; 16777217 would be stored as
                // 16777216.
                parameter.defaultValue = Within("\"default\"", [&] {
                    switch (parameter.type) {
                        case ParameterType::Trigger:
                        case ParameterType::Bool:
                            return FieldCodec<bool>::Decode(d) ? 1.0F : 0.0F;
                        case ParameterType::Int:
                            return static_cast<float>(FieldCodec<int>::Decode(d));
                        case ParameterType::Float:
                            return FieldCodec<float>::Decode(d);
                    }
                    return 0.0F;
                });
            }
            // Looked up before the push, otherwise the parameter would find itself.
            if (FindParameter(parameter.name) >= 0) {
                throw FieldError(fmt::format("\"{}\" is named twice", parameter.name));
            }
            parameters_.push_back(std::move(parameter));
            return 0;
        });
    }

    if (!clipsJson_.is_object()) {
        Detail::ExpectedButGot("an object of clips by name", clipsJson_);
    }
    if (clipsJson_.size() > MaxEntries) {
        throw FieldError(fmt::format("clips: more than {} entries", MaxEntries));
    }
    // A nlohmann::json object iterates in key order, so clip indices follow the sorted names and
    // not the written order: "walk" written before "idle" still gives idle 0 and walk 1.
    for (const auto& item : clipsJson_.items()) {
        const std::string& name = item.key();
        const nlohmann::json& clipJson = item.value();
        auto clip = Within(fmt::format("clips.{}", name), [&] { return FieldCodec<AnimationClip>::Decode(clipJson); });
        // One slot per animated field over all clips, so states can blend field by field.
        for (auto& c : clip.curves) {
            const auto found = std::find_if(bindings_.begin(), bindings_.end(), [&](const AnimatorBinding& b) {
                return b.path == c.path && b.property == c.property;
            });
            // For a field not seen before, found is end(), so the difference equals the current
            // size, the very slot the push below creates: with 3 bindings the new one gets 3. Both
            // uses of found come before push_back, which may invalidate it.
            c.binding = static_cast<int>(found - bindings_.begin());
            if (found == bindings_.end()) {
                bindings_.push_back({c.path, c.property});
            }
        }
        // Sprites are numbered apart from the curves, by path alone, so the same number in the two
        // lists means different things.
        for (auto& s : clip.sprites) {
            const auto found = std::find(spriteBindings_.begin(), spriteBindings_.end(), s.path);
            s.binding = static_cast<int>(found - spriteBindings_.begin());
            if (found == spriteBindings_.end()) {
                spriteBindings_.push_back(s.path);
            }
        }
        // The two vectors run in parallel: clipIndex finds a position in clipNames_ and the states
        // use it in clips_.
        clipNames_.push_back(name);
        clips_.push_back(std::move(clip));
    }
    auto clipIndex = [&](const nlohmann::json& value) {
        const auto name = FieldCodec<std::string>::Decode(value);
        const auto found = std::find(clipNames_.begin(), clipNames_.end(), name);
        if (found == clipNames_.end()) {
            throw FieldError(fmt::format("no clip is named \"{}\"", name));
        }
        return static_cast<int>(found - clipNames_.begin());
    };
    // With nullopt any type is accepted; conditions use that and leave the type check to ModeFits.
    // Speed and blend parameters insist on Float.
    auto parameterIndex = [&](const nlohmann::json& value, std::optional<ParameterType> wanted) {
        const auto name = FieldCodec<std::string>::Decode(value);
        const int index = FindParameter(name);
        if (index < 0) {
            throw FieldError(fmt::format("no parameter is named \"{}\"", name));
        }
        if (wanted && parameters_[static_cast<std::size_t>(index)].type != *wanted) {
            throw FieldError(fmt::format("\"{}\" is a {} parameter, not a {}", name,
                                         ParameterTypeName(parameters_[static_cast<std::size_t>(index)].type),
                                         ParameterTypeName(*wanted)));
        }
        return index;
    };

    const auto& layers = Within("layers", [&]() -> const nlohmann::json& { return Array(layersJson_); });
    for (std::size_t li = 0; li < layers.size(); ++li) {
        Within(fmt::format("layers[{}]", li), [&] {
            const auto& l = layers[li];
            OnlyKeys(l, {"name", "weight", "default", "states", "transitions", "anyState"}, "layer");
            AnimatorLayer layer;
            layer.name = Optional<std::string>(l, "name", fmt::format("Layer {}", li));
            layer.weight = std::clamp(Optional<float>(l, "weight", 1.0F), 0.0F, 1.0F);
            const auto& states =
                Within("states", [&]() -> const nlohmann::json& { return Array(Required(l, "states")); });
            // Needed because defaultState falls back to index 0, which must exist.
            if (states.empty()) {
                throw FieldError("states: a layer has at least one state");
            }
            for (std::size_t si = 0; si < states.size(); ++si) {
                Within(fmt::format("states[{}]", si), [&] {
                    const auto& s = states[si];
                    OnlyKeys(s, {"name", "clip", "blend", "speed", "speedParameter", "loop", "tag"}, "state");
                    AnimatorState state;
                    state.name = FieldCodec<std::string>::Decode(Required(s, "name"));
                    state.tag = Optional<std::string>(s, "tag", "");
                    state.speed = Optional<float>(s, "speed", 1.0F);
                    if (s.contains("speedParameter")) {
                        state.speedParameter = Within("\"speedParameter\"", [&] {
                            return parameterIndex(s["speedParameter"], ParameterType::Float);
                        });
                    }
                    // Equal answers mean both keys or neither, and both cases are refused.
                    if (s.contains("clip") == s.contains("blend")) {
                        throw FieldError("a state has either \"clip\" or \"blend\"");
                    }
                    // Becomes the state's default for "loop": the clip's own flag, or for a blend
                    // true as soon as one child loops. An explicit "loop" overrides it either way.
                    bool clipLoops = false;
                    if (s.contains("clip")) {
                        state.clip = Within("\"clip\"", [&] { return clipIndex(s["clip"]); });
                        clipLoops = clips_[static_cast<std::size_t>(state.clip)].loop;
                    } else {
                        Within("blend", [&] {
                            const auto& b = s["blend"];
                            OnlyKeys(b, {"parameter", "clips"}, "blend");
                            state.blendParameter = Within("\"parameter\"", [&] {
                                return parameterIndex(Required(b, "parameter"), ParameterType::Float);
                            });
                            const auto& children = Array(Required(b, "clips"));
                            if (children.empty()) {
                                throw FieldError("clips: a blend has at least one clip");
                            }
                            for (const auto& c : children) {
                                OnlyKeys(c, {"clip", "threshold"}, "blend clip");
                                BlendChild child{clipIndex(Required(c, "clip")),
                                                 FieldCodec<float>::Decode(Required(c, "threshold"))};
                                // Thresholds must rise strictly, so the children are sorted and no
                                // two neighbours have a gap of zero: 0, 0.5, 1 passes, while 0,
                                // 0.5, 0.5 fails at the third.
                                if (!state.blend.empty() && child.threshold <= state.blend.back().threshold) {
                                    throw FieldError("clips: thresholds rise from clip to clip");
                                }
                                clipLoops = clipLoops || clips_[static_cast<std::size_t>(child.clip)].loop;
                                state.blend.push_back(child);
                            }
                            return 0;
                        });
                    }
                    state.loop = Optional<bool>(s, "loop", clipLoops);
                    // Compared within this layer only; another layer may use the same state name.
                    if (std::any_of(layer.states.begin(), layer.states.end(),
                                    [&](const AnimatorState& other) { return other.name == state.name; })) {
                        throw FieldError(fmt::format("\"{}\" is named twice", state.name));
                    }
                    layer.states.push_back(std::move(state));
                    return 0;
                });
            }
            // Defined after the states loop, so the default and the transitions can name a state
            // written anywhere in the list. FindState would not do here, as the layer is not in
            // layers_ until the end.
            auto stateIndex = [&](const nlohmann::json& value) {
                const auto name = FieldCodec<std::string>::Decode(value);
                for (std::size_t i = 0; i < layer.states.size(); ++i) {
                    if (layer.states[i].name == name) {
                        return static_cast<int>(i);
                    }
                }
                throw FieldError(fmt::format("no state is named \"{}\"", name));
            };
            layer.defaultState =
                l.contains("default") ? Within("\"default\"", [&] { return stateIndex(l["default"]); }) : 0;
            // The two lists accept different keys: "from" is refused under "anyState", and
            // "toSelf" is refused under "transitions". A from of -1 marks a transition that is not
            // tied to one state.
            auto transition = [&](const nlohmann::json& t, bool any) {
                if (any) {
                    OnlyKeys(t, {"to", "conditions", "exitTime", "duration", "offset", "toSelf"}, "transition");
                } else {
                    OnlyKeys(t, {"from", "to", "conditions", "exitTime", "duration", "offset"}, "transition");
                }
                AnimatorTransition result;
                result.from = any ? -1 : Within("\"from\"", [&] { return stateIndex(Required(t, "from")); });
                result.to = Within("\"to\"", [&] { return stateIndex(Required(t, "to")); });
                // A null exit time is the same as none. A negative one is an error, whereas a
                // negative duration is raised to 0 and an offset is clamped to 0..1 without
                // complaint.
                if (t.contains("exitTime") && !t["exitTime"].is_null()) {
                    result.exitTime = Within("\"exitTime\"", [&] { return FieldCodec<float>::Decode(t["exitTime"]); });
                    if (*result.exitTime < 0.0F) {
                        throw FieldError("\"exitTime\": an exit time is not negative");
                    }
                }
                result.duration = std::max(0.0F, Optional<float>(t, "duration", 0.0F));
                result.offset = std::clamp(Optional<float>(t, "offset", 0.0F), 0.0F, 1.0F);
                result.toSelf = any && Optional<bool>(t, "toSelf", false);
                if (t.contains("conditions")) {
                    const auto& conditions =
                        Within("conditions", [&]() -> const nlohmann::json& { return Array(t["conditions"]); });
                    for (std::size_t ci = 0; ci < conditions.size(); ++ci) {
                        Within(fmt::format("conditions[{}]", ci), [&] {
                            const auto& c = conditions[ci];
                            OnlyKeys(c, {"parameter", "mode", "value"}, "condition");
                            AnimatorCondition condition;
                            condition.parameter = parameterIndex(Required(c, "parameter"), std::nullopt);
                            // A missing mode means "if", which ModeFits then refuses for numbers.
                            // So a condition on the float "speed" without a mode ends in: "speed"
                            // (float parameter) cannot be tested with "if".
                            condition.mode = c.contains("mode") ? Within("\"mode\"", [&] { return modes(c["mode"]); })
                                                                : ConditionMode::If;
                            const auto type = parameters_[static_cast<std::size_t>(condition.parameter)].type;
                            if (!ModeFits(condition.mode, type)) {
                                throw FieldError(
                                    fmt::format("\"{}\" ({} parameter) cannot be tested with \"{}\"",
                                                parameters_[static_cast<std::size_t>(condition.parameter)].name,
                                                ParameterTypeName(type), c.value("mode", std::string("if"))));
                            }
                            const bool needsValue =
                                condition.mode != ConditionMode::If && condition.mode != ConditionMode::IfNot;
                            // For "if" and "ifNot" a "value" key is allowed but not read. An int
                            // threshold is decoded as int first, then stored as float like the
                            // parameter defaults.
                            if (needsValue) {
                                condition.threshold =
                                    type == ParameterType::Int
                                        ? static_cast<float>(FieldCodec<int>::Decode(Required(c, "value")))
                                        : FieldCodec<float>::Decode(Required(c, "value"));
                            }
                            result.conditions.push_back(condition);
                            return 0;
                        });
                    }
                }
                // Such a transition would have nothing to wait for. An empty conditions array
                // counts as none, but an exit time of 0 is enough, since the test is for presence
                // and not for the value.
                if (result.conditions.empty() && !result.exitTime) {
                    throw FieldError("a transition needs conditions or an exit time");
                }
                return result;
            };
            // Fixes the order in layer.transitions: those from any state come first whatever the
            // order of the keys, and each list keeps its written order.
            for (const char* key : {"anyState", "transitions"}) {
                if (!l.contains(key)) {
                    continue;
                }
                const auto& list = Within(key, [&]() -> const nlohmann::json& { return Array(l[key]); });
                for (std::size_t ti = 0; ti < list.size(); ++ti) {
                    layer.transitions.push_back(Within(fmt::format("{}[{}]", key, ti), [&] {
                        // The string_view makes this a comparison of text; two const char pointers
                        // would be compared by address.
                        return transition(list[ti], std::string_view(key) == "anyState");
                    }));
                }
            }
            // Moved in last, because the lambdas above still refer to the local layer.
            layers_.push_back(std::move(layer));
            return 0;
        });
    }
    // Reached only when no check has thrown.
    built_ = true;
}

// The words match those Build accepts for "type", so error messages use the spelling of the JSON.
// The views point at literals and never expire.
std::string_view ParameterTypeName(ParameterType type) {
    switch (type) {
        case ParameterType::Trigger:
            return "trigger";
        case ParameterType::Bool:
            return "bool";
        case ParameterType::Int:
            return "int";
        case ParameterType::Float:
            return "float";
    }
    return "?";
}

}  // namespace Platform
