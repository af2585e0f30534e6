/*
 * Turns a list of points into a textured, coloured strip of triangles facing a given camera.
 * Geometry rebuilds the one shared mesh on every call, so its result holds only until the next
 * call, and it works in the space that GeometryToWorld maps from.
 */
#include "Platform/Render3D/LineRenderer.h"

#include "Platform/Render3D/Camera.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Transform.h"

namespace Platform {

void LineRenderer::DescribeFields(FieldTable<LineRenderer>& t) {
    t.Field("points", &LineRenderer::points);
    t.Field("useWorldSpace", &LineRenderer::useWorldSpace);
    t.Field("width", &LineRenderer::width);
    t.Field("widthCurve", &LineRenderer::widthCurve, &DecodeOverLifeCurve);
    t.Field("colorGradient", &LineRenderer::colorGradient, &ColorGradient::Decode);
    t.Field("textureMode", &LineRenderer::textureMode,
            EnumDecoder<LineTextureMode>({{"Stretch", LineTextureMode::Stretch}, {"Tile", LineTextureMode::Tile}}));
}

// The source must not lie inside `points` itself, since assign overwrites it.
void LineRenderer::SetPoints(const glm::vec3* from, std::size_t count) {
    points.assign(from, from + count);
}

glm::mat4 LineRenderer::GeometryToWorld() const {
    return useWorldSpace ? glm::mat4(1.0f) : GetTransform().LocalToWorld();
}

glm::vec3 LineRenderer::SortPoint() const {
    if (points.empty()) return GetTransform().Position();
    glm::vec3 middle = (points.front() + points.back()) * 0.5f;
    return useWorldSpace ? middle : GetTransform().TransformPoint(middle);
}

const MeshData& LineRenderer::Geometry(const Camera& camera) {
    mesh_.Clear();
    std::size_t n = points.size();
    if (n < 2) return mesh_;
    lengths_.resize(n);
    lengths_[0] = 0.0f;
    for (std::size_t i = 1; i < n; ++i) lengths_[i] = lengths_[i - 1] + glm::length(points[i] - points[i - 1]);
    float total = lengths_[n - 1];
    // Points that all coincide would make t below a division by zero.
    if (total <= 0.0f) return mesh_;
    // The camera's position in the points' space, so the strip turns to face it.
    glm::vec3 eye = camera.GetTransform().Position();
    if (!useWorldSpace) eye = GetTransform().InverseTransformPoint(eye);
    for (std::size_t i = 0; i < n; ++i) {
        // Inner points take the direction from their previous to their next neighbour, which
        // smooths the bend; the end points use their single segment.
        glm::vec3 ahead = points[std::min(i + 1, n - 1)] - points[i > 0 ? i - 1 : 0];
        glm::vec3 toEye = eye - points[i];
        glm::vec3 side = glm::cross(ahead, toEye);
        float sideLength = glm::length(side);
        // The cross product vanishes where the line runs straight at the eye, so a fixed axis
        // stands in.
        side = sideLength > 1e-8f ? side / sideLength : glm::vec3(1.0f, 0.0f, 0.0f);
        float t = lengths_[i] / total;
        float half = 0.5f * width * widthCurve.Evaluate(t);
        // Points at x = 0, 1 and 4 give t = 0, 0.25 and 1; tiled with width 0.5, u is 0, 2 and 8.
        float u = textureMode == LineTextureMode::Stretch ? t : (width > 0.0f ? lengths_[i] / width : 0.0f);
        Color c = colorGradient.Evaluate(t);
        mesh_.AddVertex(points[i] - side * half, {u, 1.0f}, c);
        mesh_.AddVertex(points[i] + side * half, {u, 0.0f}, c);
        if (i > 0) {
            // Each point adds two vertices, so the segment ending at point 1 joins vertices 0 and
            // 1 to 2 and 3.
            auto a = static_cast<std::uint32_t>(2 * (i - 1));
            mesh_.AddTriangle(a, a + 2, a + 3);
            mesh_.AddTriangle(a, a + 3, a + 1);
        }
    }
    return mesh_;
}

}  // namespace Platform
