/*
 * Keeps one shared list of enabled 3D renderers, which OnEnable joins and OnDisable leaves;
 * SceneRenderer3D walks it to build a frame.
 */
#include "Platform/Render3D/Renderer3D.h"

#include "Platform/Render/ColorField.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Transform.h"

#include <algorithm>

namespace Platform {

namespace {
std::vector<Renderer3D*>& Registry() {
    static std::vector<Renderer3D*> renderers;
    return renderers;
}
}  // namespace

void Renderer3D::DescribeFields(FieldTable<Renderer3D>& t) {
    t.Field("color", &Renderer3D::color);
    t.Field("picture", &Renderer3D::picture);
    t.Field("layer", &Renderer3D::layer);
    t.Field("sortingOrder", &Renderer3D::sortingOrder);
}

glm::mat4 Renderer3D::GeometryToWorld() const {
    return GetTransform().LocalToWorld();
}

glm::vec3 Renderer3D::SortPoint() const {
    return GetTransform().Position();
}

const std::vector<Renderer3D*>& Renderer3D::AllEnabled() {
    return Registry();
}

// An override has to call this, as ParticleEmitter does, or the item is not drawn.
void Renderer3D::OnEnable() {
    Registry().push_back(this);
}

void Renderer3D::OnDisable() {
    // Erasing keeps the order of the rest, which settles ties between equal depths.
    std::erase(Registry(), this);
}

}  // namespace Platform
