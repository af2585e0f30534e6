/*
 * Builds the curves that carry a note from the far end to the judgement line, either as plain
 * screen progress or as progress along the floor. Both sample one exponential at the same fixed
 * times and get their tangents from one helper. For the floor, a sample becomes a viewport point
 * between the projected far end and the projected origin, and the ray through it is cast onto y =
 * 0. The floor curve and the start depth match only when both are computed with the same camera
 * pose and `far`.
 */
#include "Velmora.Presentation/Play/Highway/PositionCurveBuilder.h"

#include <cmath>
#include <optional>

#include <fmt/format.h>

#include "Platform/Render3D/Camera.h"

namespace Velmora::Presentation {

float ScreenSpaceCurve(float t) {
    return 0.0177f * std::exp(4.034f * t) + 0.00019067526f;
}

std::vector<float> DropCurveTimes() {
    std::vector<float> times;
    for (int i = 0; i <= 125; ++i) times.push_back(static_cast<float>(i) / 100.0f);
    return times;
}

namespace {

// Tangents from the neighbours (one-sided at the ends), both sides weighted at a third.
Platform::AnimationCurve WeightedCurve(std::vector<Platform::Keyframe> keys) {
    // An inner key takes the slope between its two neighbours: the key at 0.50 uses the rise from
    // 0.49 to 0.51 over 0.02. A lone key is its own neighbour on both sides, so the span is zero
    // and the slope stays 0.
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const auto& before = keys[i == 0 ? 0 : i - 1];
        const auto& after = keys[i + 1 == keys.size() ? i : i + 1];
        const float span = after.time - before.time;
        const float slope = span > 0.0f ? (after.value - before.value) / span : 0.0f;
        keys[i].inTangent = slope;
        keys[i].outTangent = slope;
        keys[i].inWeight = 1.0f / 3.0f;
        keys[i].outWeight = 1.0f / 3.0f;
        keys[i].weighted = Platform::KeyWeight::Both;
    }
    // Past the last key the note goes on at the pace it had.
    return Platform::AnimationCurve(std::move(keys), Platform::CurveWrap::Clamp, Platform::CurveWrap::Linear);
}

std::optional<glm::vec3> FloorHit(const Platform::Camera& camera, glm::vec2 viewport) {
    const Platform::Ray ray = camera.ViewportPointToRay(viewport);
    const auto distance = Platform::Plane({0.0f, 1.0f, 0.0f}, 0.0f).Raycast(ray);
    if (!distance) return std::nullopt;
    return ray.PointAt(*distance);
}

struct DropFrame {
    float x;
    float yNear;
    float yFar;
    // With yNear 0.2 and yFar 0.8, t = 0 gives about 0.79 and t = 1 about 0.2. Past t = 1 the
    // factor turns negative and the point goes on beyond the origin.
    glm::vec2 At(float t) const { return {x, yNear + (yFar - yNear) * (1.0f - ScreenSpaceCurve(t))}; }
};

DropFrame FrameOf(const Platform::Camera& camera, float far) {
    const glm::vec3 farPoint = camera.WorldToViewportPoint({0.0f, 0.0f, far});
    const glm::vec3 origin = camera.WorldToViewportPoint({0.0f, 0.0f, 0.0f});
    return {farPoint.x, origin.y, farPoint.y};
}

}  // namespace

Platform::AnimationCurve CreateDropCurve() {
    std::vector<Platform::Keyframe> keys;
    for (float t : DropCurveTimes()) keys.push_back({t, ScreenSpaceCurve(t)});
    return WeightedCurve(std::move(keys));
}

Platform::AnimationCurve Create3DDropCurve(const Platform::Camera& camera, float far,
                                           const std::function<void(const std::string&)>& log) {
    const DropFrame frame = FrameOf(camera, far);
    std::vector<Platform::Keyframe> keys;
    std::optional<float> z0;
    for (float t : DropCurveTimes()) {
        const auto hit = FloorHit(camera, frame.At(t));
        if (!hit) continue;
        if (log) log(fmt::format("t = {:.2f}: ({:.4f}, {:.4f}, {:.4f})", t, hit->x, hit->y, hit->z));
        if (!z0) z0 = hit->z;
        // With a first hit at z = 100, a hit at z = 25 gives 0.75 and one at z = -10 gives 1.1,
        // past the line. The first key is always 0.
        keys.push_back({t, *z0 != 0.0f ? 1.0f - hit->z / *z0 : 0.0f});
    }
    return WeightedCurve(std::move(keys));
}

float DropCurveStartDepth(const Platform::Camera& camera, float far) {
    const auto hit = FloorHit(camera, FrameOf(camera, far).At(0.0f));
    return hit ? hit->z : far;
}

}  // namespace Velmora::Presentation
