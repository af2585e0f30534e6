#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "Platform/Scene/FieldCodec.h"

namespace Platform {

// Which sides of a key use their weight; an unweighted side behaves as weight 1/3, which makes
// the segment the plain cubic Hermite curve of the two tangents.
enum class KeyWeight { None, In, Out, Both };

// What a curve gives before its first key and after its last one.
enum class CurveWrap {
    Clamp,   // the end key's value
    Linear,  // the end key's value continued along its tangent
};

struct Keyframe {
    float time = 0.0F;
    float value = 0.0F;
    float inTangent = 0.0F;   // slope arriving at the key
    float outTangent = 0.0F;  // slope leaving it
    float inWeight = 1.0F / 3.0F;
    float outWeight = 1.0F / 3.0F;
    KeyWeight weighted = KeyWeight::None;
    // The value holds until the next key, which it then jumps to (a step).
    bool constant = false;
};

// A keyed curve: value as a function of time, piecewise between keys. Keys are in time order.
// Evaluation allocates nothing and never fails (no keys: 0).
class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys, CurveWrap pre = CurveWrap::Clamp,
                            CurveWrap post = CurveWrap::Clamp);

    static AnimationCurve Constant(float value);
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);

    float Evaluate(float time) const;

    const std::vector<Keyframe>& Keys() const { return keys_; }
    bool Empty() const { return keys_.empty(); }
    float StartTime() const { return keys_.empty() ? 0.0F : keys_.front().time; }
    float EndTime() const { return keys_.empty() ? 0.0F : keys_.back().time; }
    CurveWrap PreWrap() const { return pre_; }
    CurveWrap PostWrap() const { return post_; }

    // Keys beyond this are refused when decoding, so a hostile file cannot make a huge curve.
    static constexpr std::size_t MaxKeys = 4096;

private:
    float Segment(const Keyframe& a, const Keyframe& b, float time) const;

    std::vector<Keyframe> keys_;
    CurveWrap pre_ = CurveWrap::Clamp;
    CurveWrap post_ = CurveWrap::Clamp;
};

// Curves in JSON:
//   { "keys": [ { "time": 0, "value": 0, "inTangent": 0, "outTangent": 2,
//                 "inWeight": 0.33, "outWeight": 0.5, "weighted": "none|in|out|both",
//                 "constant": false },
//               [1, 1],                      a key as [time, value] or
//               [2, 0, -1, -1] ],            [time, value, inTangent, outTangent]
//     "preWrap": "clamp|linear", "postWrap": "clamp|linear" }
// Keys must be in non-decreasing time order; weights lie in 0..1; every number is finite.
template <>
struct FieldCodec<AnimationCurve> {
    static constexpr std::string_view Name = "curve";
    static AnimationCurve Decode(const nlohmann::json& value);
};

}  // namespace Platform
