#pragma once

#include "Platform/Render3D/Renderer3D.h"

namespace Platform {

// Triangles that code writes, in the object's own space: take Edit() (cleared, its room
// kept), add vertices and indices, and the mesh is drawn as it is until the next Edit. A band
// rewritten every frame allocates nothing once it has been as large as it gets.
class ProceduralMesh : public Reflected<ProceduralMesh, Renderer3D> {
public:
    static constexpr std::string_view TypeName = "ProceduralMesh";
    static void DescribeFields(FieldTable<ProceduralMesh>& table);

    MeshData& Edit() {
        mesh_.Clear();
        return mesh_;
    }
    const MeshData& Data() const { return mesh_; }
    const MeshData& Geometry(const Camera&) override { return mesh_; }
    glm::uvec2 GeometryCapacity() const override { return mesh_.Capacity(); }

private:
    MeshData mesh_;
};

}  // namespace Platform
