#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Animation/AnimationClip.h"
#include "Platform/Templates/SettingsAsset.h"

namespace Platform {

enum class ParameterType { Trigger, Bool, Int, Float };
// "trigger", "bool", "int" or "float", as the JSON and the warnings name them.
std::string_view ParameterTypeName(ParameterType type);

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEquals };

struct AnimatorParameter {
    std::string name;
    ParameterType type = ParameterType::Trigger;
    float defaultValue = 0.0F;  // bools and triggers: non-zero is set
};

struct AnimatorCondition {
    int parameter = 0;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0.0F;
};

struct AnimatorTransition {
    int from = -1;  // -1: from any state
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    // Normalized time of the source state at which it may leave (1: at the end of a pass).
    std::optional<float> exitTime;
    float duration = 0.0F;  // seconds of cross-fade
    float offset = 0.0F;    // normalized time the destination starts at
    bool toSelf = false;    // any-state transitions only: may restart the state it is in
};

struct BlendChild {
    int clip = 0;
    float threshold = 0.0F;
};

struct AnimatorState {
    std::string name;
    std::string tag;
    int clip = -1;  // a clip state; else a 1D blend of `blend` along `blendParameter`
    int blendParameter = -1;
    std::vector<BlendChild> blend;  // thresholds ascending
    float speed = 1.0F;
    int speedParameter = -1;  // a float parameter multiplying the speed, or -1
    bool loop = false;
};

struct AnimatorLayer {
    std::string name;
    float weight = 1.0F;
    int defaultState = 0;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;  // any-state ones first, each group in file order
};

// The slots of the animated fields: one per (path, property) and one per sprite path over all
// clips, which every clip curve and sprite track of the machine points into.
struct AnimatorBinding {
    std::string path;
    ClipProperty property = ClipProperty::PositionX;
};

// A state machine: parameters, clips and layers of states with transitions, written as
//   { "parameters": [ { "name": "appear", "type": "trigger" },
//                     { "name": "open", "type": "bool", "default": false },
//                     { "name": "speed", "type": "float", "default": 1 } ],
//     "clips": { "Show": { ...a clip... }, "Hide": { ... } },
//     "layers": [ { "name": "Base", "weight": 1, "default": "Hidden",
//       "states": [ { "name": "Hidden", "clip": "Hide" },
//                   { "name": "Shown", "clip": "Show", "speed": 1, "speedParameter": "speed",
//                     "loop": false, "tag": "Complete" },
//                   { "name": "Lean", "blend": { "parameter": "x",
//                       "clips": [ { "clip": "Left", "threshold": -1 }, { "clip": "Right", "threshold": 1 } ] } } ],
//       "transitions": [ { "from": "Hidden", "to": "Shown", "conditions": [ { "parameter": "appear" } ],
//                          "exitTime": 0.9, "duration": 0.1, "offset": 0 } ],
//       "anyState": [ { "to": "Hidden", "conditions": [ { "parameter": "open", "mode": "ifNot" } ],
//                       "toSelf": false } ] } ] }
// Condition modes: "if" (the default; triggers and bools), "ifNot" (bools), "greater", "less"
// (ints and floats), "equals", "notEquals" (ints), with "value". A transition needs conditions
// or an exit time. As a settings asset it is { "type": "AnimatorController", ...the same keys }.
class TemplateLoader;

class AnimatorController : public Reflected<AnimatorController, SettingsAsset> {
public:
    static constexpr std::string_view TypeName = "AnimatorController";
    static void DescribeFields(FieldTable<AnimatorController>& table);

    // The whole machine from one JSON object; throws FieldError naming the wrong part.
    static std::shared_ptr<const AnimatorController> Parse(const nlohmann::json& value);

    // A settings asset from the resources, built; a broken file or machine is a TemplateError
    // naming the file.
    static std::shared_ptr<const AnimatorController> Load(TemplateLoader& loader, std::string_view resourcePath);

    // Builds the machine from the fields set so far (a settings asset's), checking every name;
    // throws FieldError. Parse does it itself.
    void Build();
    bool IsBuilt() const { return built_; }

    const std::vector<AnimatorParameter>& Parameters() const { return parameters_; }
    const std::vector<AnimationClip>& Clips() const { return clips_; }
    const std::vector<std::string>& ClipNames() const { return clipNames_; }
    const std::vector<AnimatorLayer>& Layers() const { return layers_; }
    const std::vector<AnimatorBinding>& Bindings() const { return bindings_; }
    const std::vector<std::string>& SpriteBindings() const { return spriteBindings_; }
    // -1 when there is none.
    int FindParameter(std::string_view name) const;
    int FindState(int layer, std::string_view name) const;

    static constexpr std::size_t MaxEntries = 1024;

private:
    nlohmann::json parametersJson_ = nlohmann::json::array();
    nlohmann::json clipsJson_ = nlohmann::json::object();
    nlohmann::json layersJson_ = nlohmann::json::array();

    bool built_ = false;
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimationClip> clips_;
    std::vector<std::string> clipNames_;
    std::vector<AnimatorLayer> layers_;
    std::vector<AnimatorBinding> bindings_;
    std::vector<std::string> spriteBindings_;
};

// An animator's state machine written inline in a template, checked when the template loads.
template <>
struct FieldCodec<std::shared_ptr<const AnimatorController>> {
    static constexpr std::string_view Name = "state machine";
    static std::shared_ptr<const AnimatorController> Decode(const nlohmann::json& value) {
        return value.is_null() ? nullptr : AnimatorController::Parse(value);
    }
};

}  // namespace Platform
