/*
 * Turns a list of world points into a flat ribbon mesh on the same object. SetLinePoints copies
 * the points and Rebuild writes one row of vertices per point, then joins neighbouring rows with
 * two triangles per column. Reserve sizes the same buffers ahead by the same row and column
 * arithmetic, so the two have to change together. Width, columns and fade settings are read during
 * a rebuild, so a change to them shows only after the next SetLinePoints.
 */
#include "Velmora.Presentation/Play/Highway/CustomLineRenderer.h"

#include <algorithm>
#include <cmath>

#include "Platform/Render/ColorField.h"
#include "Platform/Render3D/ProceduralMesh.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Transform.h"

namespace Velmora::Presentation {

void CustomLineRenderer::DescribeFields(Platform::FieldTable<CustomLineRenderer>& t) {
    t.Field("width", &CustomLineRenderer::width);
    t.Field("columns", &CustomLineRenderer::columns);
    t.Field("fadeDepth", &CustomLineRenderer::fadeDepth);
    t.Field("farColor", &CustomLineRenderer::farColor);
}

void CustomLineRenderer::Awake() {
    mesh_ = GetComponent<Platform::ProceduralMesh>();
}

// The lookup covers calls made before Awake has filled the cache, such as an early Reserve.
Platform::ProceduralMesh* CustomLineRenderer::Mesh() const {
    return mesh_ != nullptr ? mesh_ : GetComponent<Platform::ProceduralMesh>();
}

void CustomLineRenderer::Reserve(int points) {
    // At least two, so a negative count cannot become a huge size and n - 1 below cannot wrap.
    const auto n = static_cast<std::size_t>(std::max(points, 2));
    linePoints_.reserve(n);
    const auto across = static_cast<std::size_t>(Columns());
    if (Platform::ProceduralMesh* mesh = Mesh()) {
        Platform::MeshData& data = mesh->Edit();
        data.positions.reserve((across + 1) * n);
        data.uvs.reserve((across + 1) * n);
        data.colors.reserve((across + 1) * n);
        data.indices.reserve(6 * across * (n - 1));
    }
}

void CustomLineRenderer::SetLinePoints(const std::vector<glm::vec3>& points) {
    linePoints_.assign(points.begin(), points.end());
    Rebuild();
}

int CustomLineRenderer::Columns() const {
    return std::clamp(columns, 1, MaxColumns);
}

void CustomLineRenderer::Rebuild() {
    Platform::ProceduralMesh* mesh = Mesh();
    if (mesh == nullptr) return;
    Platform::MeshData& data = mesh->Edit();
    const std::size_t n = linePoints_.size();
    // Checked after Edit, so a short list still opens the mesh for editing but adds no vertices to
    // it.
    if (n < 2) return;
    const Platform::Transform& transform = GetTransform();
    const int across = Columns();
    // u grows as i² along the points, scaled into 0..1: the drawer refuses a picture's
    // coordinates outside it.
    const auto last = static_cast<float>((n - 1) * (n - 1));
    // A row per point, from its left vertex to its right one.
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec3 world = linePoints_[i];
        // With five points u runs 0, 1/16, 4/16, 9/16, 1; n is at least 2 here, so the divisor is
        // never zero.
        const float u = static_cast<float>(i * i) / last;
        Platform::Color tint = Platform::Color::White();
        if (fadeDepth > 0.0f) {
            // Halfway to fadeDepth, a farColor alpha of 0 gives a vertex alpha of 0.5; points at
            // negative z stay white.
            const float f = std::clamp(world.z / fadeDepth, 0.0f, 1.0f);
            tint = {1.0f + (farColor.r - 1.0f) * f, 1.0f + (farColor.g - 1.0f) * f, 1.0f + (farColor.b - 1.0f) * f,
                    1.0f + (farColor.a - 1.0f) * f};
        }
        for (int c = 0; c <= across; ++c) {
            const float f = static_cast<float>(c) / static_cast<float>(across);
            const glm::vec3 at = world + glm::vec3{width * (f - 0.5f), 0.0f, 0.0f};
            // Vertices are stored in the object's own space, so its transform is undone here to
            // keep the ribbon on its world points.
            data.AddVertex(transform.InverseTransformPoint(at), {u, 1.0f - f}, tint);
        }
    }
    const auto stride = static_cast<std::uint32_t>(across + 1);
    for (std::uint32_t k = 0; k + 1 < n; ++k) {
        for (std::uint32_t c = 0; c < static_cast<std::uint32_t>(across); ++c) {
            // Two columns make a stride of 3, so k = 1, c = 0 gives l = 3, r = 4 and the triangles
            // 3, 7, 6 and 4, 7, 3. Both wind the same way.
            const std::uint32_t l = k * stride + c;
            const std::uint32_t r = l + 1;
            data.AddTriangle(l, r + stride, l + stride);
            data.AddTriangle(r, r + stride, l);
        }
    }
}

}  // namespace Velmora::Presentation
