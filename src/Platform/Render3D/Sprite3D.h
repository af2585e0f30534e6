#pragma once

#include "Platform/Render3D/Renderer3D.h"

namespace Platform {

// A flat picture or coloured quad in its object's x-y plane (facing -z, towards a camera that
// looks along +z), `size` world units large around `pivot` (0..1 across it). A billboard turns
// to face each camera instead, keeping the object's position and scale.
class Sprite3D : public Reflected<Sprite3D, Renderer3D> {
public:
    static constexpr std::string_view TypeName = "Sprite3D";
    static void DescribeFields(FieldTable<Sprite3D>& table);

    const MeshData& Geometry(const Camera& camera) override;
    glm::mat4 GeometryToWorld() const override;
    glm::uvec2 GeometryCapacity() const override { return mesh_.Capacity(); }

    glm::vec2 size{1.0f, 1.0f};
    glm::vec2 pivot{0.5f, 0.5f};
    bool billboard = false;

private:
    MeshData mesh_;
    glm::mat4 toWorld_{1.0f};
};

}  // namespace Platform
