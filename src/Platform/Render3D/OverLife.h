#pragma once

#include "Platform/Animation/AnimationCurve.h"
#include "Platform/Render/Color.h"

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include <initializer_list>
#include <vector>

namespace Platform {

// Values over 0..1 (a particle's life, a line's length) for emitters and lines.
//
// Sizes and widths are keyed curves (AnimationCurve.h), read from JSON as
//     "sizeOverLife": 0.5                               a constant
//     "sizeOverLife": [[0, 1], [0.5, 2], [1, 0]]        straight segments through the points
//     "sizeOverLife": {"keys": [{"time": 0, "value": 0, "outTangent": 4}, [1, 1]]}
//                                                       a curve with its tangents and weights
// The short list keeps what it always meant: each point's tangents are the slopes of the
// segments beside it, so the curve runs straight from point to point. Times ascend; a curve
// needs one key at least.
AnimationCurve DecodeOverLifeCurve(const nlohmann::json& value);
// The curve of straight segments through the points (time, value), times ascending.
AnimationCurve OverLifeCurve(std::initializer_list<glm::vec2> points);

enum class GradientMode {
    Blend,  // colours mix between keys
    Fixed,  // each key's colour holds until the next key
};

struct ColorKey {
    float time = 0.0f;
    Color color;
};

// A colour over 0..1 from keys in time order, held at the end keys' colours outside them;
// white without keys. Evaluation allocates nothing.
//     "colorOverLife": "#ffffff"
//     "colorOverLife": [{"time": 0, "color": "#ffffffff"}, {"time": 1, "color": "#ffffff00"}]
//     "colorOverLife": {"mode": "fixed", "keys": [ ...as above... ]}
class ColorGradient {
public:
    ColorGradient() = default;
    explicit ColorGradient(Color constant) : keys_{{0.0f, constant}} {}
    ColorGradient(std::initializer_list<ColorKey> keys, GradientMode mode = GradientMode::Blend);

    Color Evaluate(float t) const;
    const std::vector<ColorKey>& Keys() const { return keys_; }
    GradientMode Mode() const { return mode_; }

    static ColorGradient Decode(const nlohmann::json& value);
    // Keys beyond this are refused when decoding, as for curves.
    static constexpr std::size_t MaxKeys = AnimationCurve::MaxKeys;

private:
    std::vector<ColorKey> keys_;
    GradientMode mode_ = GradientMode::Blend;
};

}  // namespace Platform
