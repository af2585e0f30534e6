#pragma once

#include "Platform/Render3D/OverLife.h"
#include "Platform/Render3D/Renderer3D.h"

namespace Platform {

enum class LineTextureMode { Stretch = 0, Tile = 1 };

// A strip through `points`, turned to face each camera, `width` × widthCurve(t) wide and
// coloured colorGradient(t) × `color`, where t runs 0..1 along the line's length. The picture
// is stretched once along the whole line, or tiled once per `width` of length. Points are in
// world space, or in the object's own space without useWorldSpace. Fewer than two points (or
// a line of no length) draws nothing.
class LineRenderer : public Reflected<LineRenderer, Renderer3D> {
public:
    static constexpr std::string_view TypeName = "LineRenderer";
    static void DescribeFields(FieldTable<LineRenderer>& table);

    // Keeps the list's room.
    void SetPoints(const glm::vec3* points, std::size_t count);

    const MeshData& Geometry(const Camera& camera) override;
    glm::mat4 GeometryToWorld() const override;
    glm::vec3 SortPoint() const override;
    glm::uvec2 GeometryCapacity() const override { return mesh_.Capacity(); }

    std::vector<glm::vec3> points;
    bool useWorldSpace = true;
    float width = 0.1f;
    AnimationCurve widthCurve = AnimationCurve::Constant(1.0f);
    ColorGradient colorGradient{Color::White()};
    LineTextureMode textureMode = LineTextureMode::Stretch;

private:
    MeshData mesh_;
    std::vector<float> lengths_;
};

}  // namespace Platform
