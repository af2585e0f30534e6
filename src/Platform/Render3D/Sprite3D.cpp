/*
 * Builds a quad for one camera and the matrix that places it. Geometry sets both, so
 * GeometryToWorld answers for the camera of the latest Geometry call and must be read after it.
 */
#include "Platform/Render3D/Sprite3D.h"

#include "Platform/Render3D/Camera.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

namespace Platform {

void Sprite3D::DescribeFields(FieldTable<Sprite3D>& t) {
    t.Field("size", &Sprite3D::size);
    t.Field("pivot", &Sprite3D::pivot);
    t.Field("billboard", &Sprite3D::billboard);
}

const MeshData& Sprite3D::Geometry(const Camera& camera) {
    const Transform& transform = GetTransform();
    glm::mat4 world = transform.LocalToWorld();
    if (billboard) {
        // Column lengths carry no sign, so a mirrored object's billboard is not mirrored.
        glm::vec3 scale(glm::length(glm::vec3(world[0])), glm::length(glm::vec3(world[1])),
                        glm::length(glm::vec3(world[2])));
        const Transform& eye = camera.GetTransform();
        toWorld_ = glm::translate(glm::mat4(1.0f), glm::vec3(world[3])) * glm::mat4_cast(eye.Rotation()) *
                   glm::scale(glm::mat4(1.0f), scale);
    } else {
        toWorld_ = world;
    }
    mesh_.Clear();
    // Size (2, 1) with pivot (0.5, 0) gives left -1, right 1, bottom 0 and top 1, putting the
    // pivot at the local origin.
    float left = -pivot.x * size.x;
    float bottom = -pivot.y * size.y;
    float right = left + size.x;
    float top = bottom + size.y;
    mesh_.AddQuad({left, bottom, 0.0f}, {right, bottom, 0.0f}, {right, top, 0.0f}, {left, top, 0.0f}, Color::White());
    return mesh_;
}

glm::mat4 Sprite3D::GeometryToWorld() const {
    return toWorld_;
}

}  // namespace Platform
