/*
 * Computes local and world placement by following the parent chain, with nothing cached here.
 * Changes are sorted by whether they can move UI: those that can mark the object's tree as
 * changed, the others only raise a separate counter.
 */
#include "Platform/Scene/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/RectTransform.h"

namespace Platform {

void Transform::DescribeFields(FieldTable<Transform>& table) {
    table.Field("position", &Transform::localPosition_);
    // JSON gives Euler angles in degrees, while the field holds a quaternion.
    table.Field("rotation", &Transform::localRotation_, [](const nlohmann::json& value) {
        return glm::quat(glm::radians(FieldCodec<glm::vec3>::Decode(value)));
    });
    table.Field("scale", &Transform::localScale_);
}

// Worked out from the quaternion, so the angles may differ from those set: a z of 270 reads back
// as about -90.
glm::vec3 Transform::LocalEulerAngles() const {
    return glm::degrees(glm::eulerAngles(localRotation_));
}

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    SetLocalRotation(glm::quat(glm::radians(degrees)));
}

namespace {
// Searches depth first below the object, not the object itself, and stops at the first hit.
bool HoldsUI(const GameObject& object) {
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        const GameObject& child = object.Child(i);
        if (child.GetRectTransform() != nullptr || HoldsUI(child)) return true;
    }
    return false;
}
}  // namespace

void Transform::NoteOwnChange() {
    // UI moves when this transform is part of a UI tree or carries one below it.
    for (const GameObject* o = &Owner(); o != nullptr; o = o->Parent()) {
        if (o->GetRectTransform() != nullptr) {
            NoteTreeChange();
            return;
        }
    }
    // Tried last, since without any UI it visits the whole subtree.
    if (HoldsUI(Owner())) {
        NoteTreeChange();
        return;
    }
    ++spatialChangeCount_;
}

void Transform::NoteChangeIn(const GameObject& where) {
    ++changeCount_;
    where.MarkTreeChanged();
}

void Transform::NoteTreeChange() {
    NoteChangeIn(Owner());
}

Transform* Transform::Parent() const {
    GameObject* parent = Owner().Parent();
    return parent == nullptr ? nullptr : &parent->GetTransform();
}

// Scale applies first, then rotation, then translation: with position x = 5, scale 2 and no
// rotation, x = 1 becomes 7.
glm::mat4 Transform::LocalMatrix() const {
    return glm::translate(glm::mat4(1.0F), localPosition_) * glm::mat4_cast(localRotation_) *
           glm::scale(glm::mat4(1.0F), localScale_);
}

// LocalMatrix is virtual, so a RectTransform in the chain contributes its own layout.
glm::mat4 Transform::LocalToWorld() const {
    const Transform* parent = Parent();
    return parent == nullptr ? LocalMatrix() : parent->LocalToWorld() * LocalMatrix();
}

// The fourth column of the matrix holds the translation.
glm::vec3 Transform::Position() const {
    return glm::vec3(LocalToWorld()[3]);
}

// The local position is relative to the parent, so the world point is first brought into the
// parent's space.
void Transform::SetPosition(const glm::vec3& world) {
    const Transform* parent = Parent();
    SetLocalPosition(parent == nullptr ? world : parent->InverseTransformPoint(world));
}

// Multiplies rotations only, so scale in the chain has no effect.
glm::quat Transform::Rotation() const {
    const Transform* parent = Parent();
    return parent == nullptr ? localRotation_ : parent->Rotation() * localRotation_;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(LocalToWorld() * glm::vec4(local, 1.0F));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(WorldToLocal() * glm::vec4(world, 1.0F));
}

}  // namespace Platform
