/*
 * Evaluates keyed curves and decodes them from JSON. Evaluate settles times outside the keys and
 * finds the pair of keys around any other time; Segment then computes the value between them,
 * directly for plain tangents and by an iterative solve when a weight is in use. Both rely on what
 * Decode checks while reading: keys in time order and weights from 0 to 1. Evaluation only reads
 * the curve and keeps nothing between calls.
 */
#include "Platform/Animation/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace Platform {

namespace {

// With 1/3 on both sides the time control points are 1/3 and 2/3, and the Bezier's time coordinate
// reduces to u itself.
constexpr float kUnweighted = 1.0F / 3.0F;

bool UsesIn(KeyWeight w) {
    return w == KeyWeight::In || w == KeyWeight::Both;
}
bool UsesOut(KeyWeight w) {
    return w == KeyWeight::Out || w == KeyWeight::Both;
}

// The cubic Bezier through 0, p1, p2, 1 at u.
float Bezier(float p1, float p2, float u) {
    const float v = 1.0F - u;
    return 3.0F * v * v * u * p1 + 3.0F * v * u * u * p2 + u * u * u;
}

}  // namespace

// The order of the keys is not checked here; a caller that builds a curve in code must pass them
// sorted, since Evaluate searches by halves.
AnimationCurve::AnimationCurve(std::vector<Keyframe> keys, CurveWrap pre, CurveWrap post)
    : keys_(std::move(keys)), pre_(pre), post_(post) {}

AnimationCurve AnimationCurve::Constant(float value) {
    return AnimationCurve({Keyframe{.time = 0.0F, .value = value}});
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Keys at one time get slope 0 instead of a division by zero. From (0, 10) to (2, 20) the
    // slope is 5, so the curve gives 15 at time 1.
    const float slope = t1 > t0 ? (v1 - v0) / (t1 - t0) : 0.0F;
    return AnimationCurve({Keyframe{.time = t0, .value = v0, .inTangent = slope, .outTangent = slope},
                           Keyframe{.time = t1, .value = v1, .inTangent = slope, .outTangent = slope}});
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) {
        return 0.0F;
    }
    // NaN fails every comparison below, so the search would return the end iterator and there
    // would be no next key to read.
    if (std::isnan(time)) {
        return keys_.front().value;
    }
    const Keyframe& first = keys_.front();
    const Keyframe& last = keys_.back();
    if (time < first.time) {
        return pre_ == CurveWrap::Linear ? first.value - (first.time - time) * first.outTangent : first.value;
    }
    // Using >= here, after the test against the first key, leaves only times with a key on both
    // sides, so next - 1 and next both exist below.
    if (time >= last.time) {
        return post_ == CurveWrap::Linear ? last.value + (time - last.time) * last.inTangent : last.value;
    }
    // The first key after `time`; a key exactly at `time` starts the segment, so of two keys at
    // one time (a jump) the later one wins from that time on.
    const auto next =
        std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& key) { return t < key.time; });
    return Segment(*(next - 1), *next, time);
}

float AnimationCurve::Segment(const Keyframe& a, const Keyframe& b, float time) const {
    const float dt = b.time - a.time;
    // The negated test also sends a NaN length here, ahead of the division.
    if (a.constant || !(dt > 0.0F)) {
        return a.value;
    }
    const float s = (time - a.time) / dt;
    const bool weighted = UsesOut(a.weighted) || UsesIn(b.weighted);
    if (!weighted) {
        // Hermite basis with the tangents scaled to the segment.
        const float s2 = s * s;
        const float s3 = s2 * s;
        // The tangents are slopes per unit of time while s runs from 0 to 1, hence the factor dt.
        // From value 0 to 10 over 2 seconds, with an outTangent of 4 and an inTangent of 0, the
        // midpoint is 0.125 * 2 * 4 + 0.5 * 10 = 6.
        return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * dt * a.outTangent + (-2 * s3 + 3 * s2) * b.value +
               (s3 - s2) * dt * b.inTangent;
    }
    // A Bezier in (time, value): the control points lie along the tangents, at the weight's
    // share of the segment's length in time. Find u where the time coordinate is `s`.
    const float wOut = UsesOut(a.weighted) ? a.outWeight : kUnweighted;
    const float wIn = UsesIn(b.weighted) ? b.inWeight : kUnweighted;
    // An out weight of 0.5 and an in weight of 0.25 put the time control points at 0.5 and 0.75.
    const float x1 = wOut;
    const float x2 = 1.0F - wIn;
    // Weights in 0..1 keep x(u) non-decreasing, so bisection converges; a few Newton steps
    // first get there quickly on smooth segments.
    float lo = 0.0F;
    float hi = 1.0F;
    float u = s;
    for (int i = 0; i < 24; ++i) {
        const float x = Bezier(x1, x2, u) - s;
        if (std::abs(x) < 1e-6F) {
            break;
        }
        // x(u) does not fall as u grows, so the sign tells which side of the answer u is on, and
        // the answer stays between lo and hi.
        if (x > 0.0F) {
            hi = u;
        } else {
            lo = u;
        }
        const float v = 1.0F - u;
        const float dx = 3.0F * v * v * x1 + 6.0F * v * u * (x2 - x1) + 3.0F * u * u * (1.0F - x2);
        // On a nearly flat stretch the Newton step would be thrown far off; -1 lies outside the
        // bracket and so selects the midpoint below.
        float nu = dx > 1e-6F ? u - x / dx : -1.0F;
        if (!(nu > lo && nu < hi)) {
            nu = 0.5F * (lo + hi);
        }
        u = nu;
    }
    const float y0 = a.value;
    const float y1 = a.value + wOut * dt * a.outTangent;
    // The in tangent is followed backwards from b, hence the minus.
    const float y2 = b.value - wIn * dt * b.inTangent;
    const float y3 = b.value;
    const float v = 1.0F - u;
    return v * v * v * y0 + 3.0F * v * v * u * y1 + 3.0F * v * u * u * y2 + u * u * u * y3;
}

namespace {

float Number(const nlohmann::json& object, const char* key, float fallback) {
    const auto it = object.find(key);
    if (it == object.end()) {
        return fallback;
    }
    try {
        return FieldCodec<float>::Decode(*it);
    } catch (const FieldError& error) {
        throw FieldError(fmt::format("\"{}\": {}", key, error.what()));
    }
}

Keyframe DecodeKey(const nlohmann::json& value) {
    Keyframe key;
    if (value.is_array()) {
        if (value.size() != 2 && value.size() != 4) {
            Detail::ExpectedButGot("a key as [time, value] or [time, value, inTangent, outTangent]", value);
        }
        key.time = FieldCodec<float>::Decode(value[0]);
        key.value = FieldCodec<float>::Decode(value[1]);
        if (value.size() == 4) {
            key.inTangent = FieldCodec<float>::Decode(value[2]);
            key.outTangent = FieldCodec<float>::Decode(value[3]);
        }
        // Keys in array form keep the default weights and are never steps.
        return key;
    }
    if (!value.is_object()) {
        Detail::ExpectedButGot("a key (an object or an array)", value);
    }
    static const EnumDecoder<KeyWeight> weights(
        {{"none", KeyWeight::None}, {"in", KeyWeight::In}, {"out", KeyWeight::Out}, {"both", KeyWeight::Both}});
    for (const auto& [name, field] : value.items()) {
        if (name == "time" || name == "value" || name == "inTangent" || name == "outTangent" || name == "inWeight" ||
            name == "outWeight") {
            continue;
        }
        if (name == "weighted") {
            key.weighted = weights(field);
        } else if (name == "constant") {
            key.constant = FieldCodec<bool>::Decode(field);
        } else {
            throw FieldError(fmt::format("unknown key field \"{}\"", name));
        }
    }
    // Tested before the reads, so the fallback of 0 never stands in for a missing time or value.
    if (!value.contains("time") || !value.contains("value")) {
        throw FieldError("a key needs \"time\" and \"value\"");
    }
    key.time = Number(value, "time", 0.0F);
    key.value = Number(value, "value", 0.0F);
    key.inTangent = Number(value, "inTangent", 0.0F);
    key.outTangent = Number(value, "outTangent", 0.0F);
    key.inWeight = Number(value, "inWeight", kUnweighted);
    key.outWeight = Number(value, "outWeight", kUnweighted);
    // The range holds even for sides that do not use their weight. Segment needs it: outside 0..1
    // the time coordinate could turn back, and the solve could have several answers.
    if (key.inWeight < 0.0F || key.inWeight > 1.0F || key.outWeight < 0.0F || key.outWeight > 1.0F) {
        throw FieldError("key weights lie between 0 and 1");
    }
    return key;
}

}  // namespace

AnimationCurve FieldCodec<AnimationCurve>::Decode(const nlohmann::json& value) {
    if (!value.is_object()) {
        Detail::ExpectedButGot("a curve object with \"keys\"", value);
    }
    static const EnumDecoder<CurveWrap> wraps({{"clamp", CurveWrap::Clamp}, {"linear", CurveWrap::Linear}});
    CurveWrap pre = CurveWrap::Clamp;
    CurveWrap post = CurveWrap::Clamp;
    std::vector<Keyframe> keys;
    for (const auto& [name, field] : value.items()) {
        if (name == "preWrap") {
            pre = wraps(field);
        } else if (name == "postWrap") {
            post = wraps(field);
        } else if (name == "keys") {
            if (!field.is_array()) {
                Detail::ExpectedButGot("an array of keys", field);
            }
            // Tested before the reserve, so the size of the JSON array cannot drive the allocation
            // past the limit.
            if (field.size() > AnimationCurve::MaxKeys) {
                throw FieldError(fmt::format("a curve has at most {} keys", AnimationCurve::MaxKeys));
            }
            keys.reserve(field.size());
            for (std::size_t i = 0; i < field.size(); ++i) {
                try {
                    keys.push_back(DecodeKey(field[i]));
                } catch (const FieldError& error) {
                    throw FieldError(fmt::format("keys[{}]: {}", i, error.what()));
                }
                // Only a step back in time is refused; two keys at one time are how a jump is
                // written.
                if (i > 0 && keys[i].time < keys[i - 1].time) {
                    throw FieldError(fmt::format("keys[{}]: keys are in time order ({} after {})", i, keys[i].time,
                                                 keys[i - 1].time));
                }
            }
        } else {
            throw FieldError(fmt::format("unknown curve field \"{}\"", name));
        }
    }
    return AnimationCurve(std::move(keys), pre, post);
}

}  // namespace Platform
