#pragma once

#include "Platform/Render/Color.h"
#include "Platform/Render3D/MeshData.h"
#include "Platform/Scene/Component.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

namespace Platform {

class Camera;
class Texture;

// Something drawn in 3D: it hands the drawer its triangles for one camera each frame, in the
// space that GeometryToWorld maps to the world. Every item is treated as transparent and drawn
// back to front by the depth of its object's position, lit by nothing and tinted by `color`.
// `picture` (a resource path) or a texture set in code covers it; with neither it is plain colour.
class Renderer3D : public Reflected<Renderer3D, Component> {
public:
    static constexpr std::string_view TypeName = "Renderer3D";
    static void DescribeFields(FieldTable<Renderer3D>& table);

    // Geometry to draw for this camera, rebuilt in the renderer's own buffers.
    virtual const MeshData& Geometry(const Camera& camera) = 0;
    virtual glm::mat4 GeometryToWorld() const;
    // Vertices and indices its geometry keeps room for, so the drawer can keep as much.
    virtual glm::uvec2 GeometryCapacity() const { return {0, 0}; }
    // Where the item sorts (world space).
    virtual glm::vec3 SortPoint() const;

    // Enabled renderers on active objects, in enabling order.
    static const std::vector<Renderer3D*>& AllEnabled();

    Color color = Color::White();
    std::string picture;
    // Drawn by the cameras whose culling mask has this bit (0..31).
    int layer = 0;
    // Draws after items of a lower order whatever their depth; depth sorts within one order.
    int sortingOrder = 0;

    void SetTexture(std::shared_ptr<Texture> texture) { texture_ = std::move(texture); }
    const std::shared_ptr<Texture>& GetTexture() const { return texture_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<Texture> texture_;
};

}  // namespace Platform
