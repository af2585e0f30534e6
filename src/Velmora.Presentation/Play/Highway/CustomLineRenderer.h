#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "Platform/Render/Color.h"
#include "Platform/Scene/Component.h"

namespace Platform {
class ProceduralMesh;
struct MeshData;
}  // namespace Platform

namespace Velmora::Presentation {

// The band of a long note or a slide: a flat ribbon `width` wide across x through its points,
// written into the ProceduralMesh beside it each time the points are set. The points are world
// positions; the ribbon lies on them in the world whatever the band object's own place. Its
// picture runs across the ribbon (v is 1 on the left edge, 0 on the right; u grows along it
// from 0 to 1); `farColor` is
// the tint the ribbon fades to at `fadeDepth`, so a long band melts into the far end.
//
// With `columns` 1 each point gives a left and a right vertex, and each pair of points one quad.
// The drawer maps pictures affinely in screen space, which bends the core of a quad seen in
// perspective along its diagonal; more columns put vertices across the ribbon (the core on
// one), so that what is drawn between them stays straight.
class CustomLineRenderer : public Platform::Reflected<CustomLineRenderer, Platform::Component> {
public:
    static constexpr std::string_view TypeName = "CustomLineRenderer";
    static void DescribeFields(Platform::FieldTable<CustomLineRenderer>& table);

    // Room for this many points, so that a band never grows its buffers during play.
    void Reserve(int points);
    // Rebuilds the ribbon through these points; fewer than two draw nothing.
    void SetLinePoints(const std::vector<glm::vec3>& points);
    const std::vector<glm::vec3>& LinePoints() const { return linePoints_; }
    Platform::ProceduralMesh* Mesh() const;

    static constexpr int MaxColumns = 8;

    float width = 1.0f;
    int columns = 1;
    float fadeDepth = 0.0f;  // 0: no fade
    Platform::Color farColor = Platform::Color::White();

protected:
    void Awake() override;

private:
    void Rebuild();
    int Columns() const;

    std::vector<glm::vec3> linePoints_;
    Platform::ProceduralMesh* mesh_ = nullptr;
};

}  // namespace Velmora::Presentation
