/*
 * Builds and decodes the curves and colour gradients that run over 0..1. The short JSON list and
 * OverLifeCurve both end in Straight, which checks the key order and derives tangents, while the
 * full curve object is left to its own codec. Gradients are checked for order when they are made
 * from keys, and Evaluate relies on that for its binary search.
 */
#include "Platform/Render3D/OverLife.h"

#include "Platform/Render/ColorField.h"
#include "Platform/Scene/FieldCodec.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace Platform {

namespace {

// Equal times pass, which allows a sudden step between two keys at the same time.
template <class Keys, class TimeOf>
void CheckAscending(const Keys& keys, TimeOf timeOf) {
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (timeOf(keys[i]) < timeOf(keys[i - 1])) {
            throw FieldError(fmt::format("key times must ascend ({} after {})", timeOf(keys[i]), timeOf(keys[i - 1])));
        }
    }
}

// Points at the same time have no finite slope, so the tangent is 0 there.
float Slope(const glm::vec2& a, const glm::vec2& b) {
    return b.x > a.x ? (b.y - a.y) / (b.x - a.x) : 0.0f;
}

AnimationCurve Straight(const std::vector<glm::vec2>& points) {
    if (points.empty()) throw FieldError("an over-life curve needs one key at least");
    CheckAscending(points, [](const glm::vec2& p) { return p.x; });
    std::vector<Keyframe> keys(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        keys[i].time = points[i].x;
        keys[i].value = points[i].y;
        // Hermite segments whose end tangents are the chord's slope are the chord itself.
        const float before = i > 0 ? Slope(points[i - 1], points[i]) : 0.0f;
        // The points (0, 1), (0.5, 2), (1, 0) have slopes 2 and -4, so the middle key gets in 2
        // and out -4. The first and last keys use their only segment's slope on both sides, and a
        // single key gets 0.
        const float after = i + 1 < points.size() ? Slope(points[i], points[i + 1]) : before;
        keys[i].inTangent = i > 0 ? before : after;
        keys[i].outTangent = after;
    }
    return AnimationCurve(std::move(keys));
}

}  // namespace

AnimationCurve OverLifeCurve(std::initializer_list<glm::vec2> points) {
    return Straight(std::vector<glm::vec2>(points));
}

AnimationCurve DecodeOverLifeCurve(const nlohmann::json& value) {
    if (value.is_number()) return AnimationCurve::Constant(FieldCodec<float>::Decode(value));
    if (value.is_array()) {
        // Counted on the JSON itself, so an overlong list is refused before it is decoded.
        if (value.size() > AnimationCurve::MaxKeys) {
            throw FieldError(fmt::format("a curve has at most {} keys", AnimationCurve::MaxKeys));
        }
        return Straight(FieldCodec<std::vector<glm::vec2>>::Decode(value));
    }
    if (!value.is_object()) Detail::ExpectedButGot("a number, [[time, value], ...] or a curve object", value);
    AnimationCurve curve = FieldCodec<AnimationCurve>::Decode(value);
    // The list form meets the same check in Straight; here an object without keys has to be caught
    // separately.
    if (curve.Empty()) throw FieldError("an over-life curve needs one key at least");
    return curve;
}

ColorGradient::ColorGradient(std::initializer_list<ColorKey> keys, GradientMode mode) : keys_(keys), mode_(mode) {
    CheckAscending(keys_, [](const ColorKey& k) { return k.time; });
}

Color ColorGradient::Evaluate(float t) const {
    if (keys_.empty()) return Color::White();
    if (!(t > keys_.front().time)) return keys_.front().color;  // NaN too
    if (t >= keys_.back().time) return keys_.back().color;
    // The two returns above guarantee a key on either side of t. Because the search finds the
    // first key strictly later than t, b.time is greater than a.time even when keys share a time,
    // and the division below cannot be by zero.
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), t,
                                       [](float time, const ColorKey& key) { return time < key.time; });
    const ColorKey& a = *(next - 1);
    const ColorKey& b = *next;
    if (mode_ == GradientMode::Fixed) return a.color;
    // Alpha mixes like the other channels: from alpha 1 at time 0 to alpha 0 at time 1, t = 0.25
    // gives 0.75.
    const float f = (t - a.time) / (b.time - a.time);
    auto mix = [f](float x, float y) { return x + (y - x) * f; };
    return {mix(a.color.r, b.color.r), mix(a.color.g, b.color.g), mix(a.color.b, b.color.b), mix(a.color.a, b.color.a)};
}

namespace {

std::vector<ColorKey> DecodeColorKeys(const nlohmann::json& list) {
    if (!list.is_array()) Detail::ExpectedButGot("an array of colour keys", list);
    if (list.size() > ColorGradient::MaxKeys) {
        throw FieldError(fmt::format("a gradient has at most {} keys", ColorGradient::MaxKeys));
    }
    std::vector<ColorKey> keys;
    keys.reserve(list.size());
    for (const auto& key : list) {
        // The order matters: indexing a constant JSON object by a name it lacks is undefined, so
        // contains must come before the type test on "time".
        if (!key.is_object() || !key.contains("time") || !key.contains("color") || !key["time"].is_number()) {
            Detail::ExpectedButGot("{\"time\": number, \"color\": colour}", key);
        }
        keys.push_back({FieldCodec<float>::Decode(key["time"]), FieldCodec<Color>::Decode(key["color"])});
    }
    CheckAscending(keys, [](const ColorKey& k) { return k.time; });
    return keys;
}

}  // namespace

// Tells the three JSON forms apart by shape. An object may give "mode" and "keys" in either order
// or leave them out, which means blending and white.
ColorGradient ColorGradient::Decode(const nlohmann::json& value) {
    ColorGradient gradient;
    if (value.is_object()) {
        static const EnumDecoder<GradientMode> modes({{"blend", GradientMode::Blend}, {"fixed", GradientMode::Fixed}});
        for (const auto& [name, field] : value.items()) {
            if (name == "mode") {
                gradient.mode_ = modes(field);
            } else if (name == "keys") {
                gradient.keys_ = DecodeColorKeys(field);
            } else {
                throw FieldError(fmt::format("unknown gradient field \"{}\"", name));
            }
        }
        return gradient;
    }
    // A colour alone: a string, or four numbers.
    if (!value.is_array() || (value.size() == 4 && value[0].is_number())) {
        return ColorGradient(FieldCodec<Color>::Decode(value));
    }
    gradient.keys_ = DecodeColorKeys(value);
    return gradient;
}

}  // namespace Platform
