#pragma once

#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "Platform/Scene/Component.h"

namespace Platform {

// Position, rotation and scale relative to the parent object. Every GameObject has exactly
// one, as its first component (a RectTransform for UI objects). The hierarchy itself lives on
// GameObject; Parent() here is a convenience.
class Transform : public Reflected<Transform, Component> {
public:
    static constexpr std::string_view TypeName = "Transform";
    static void DescribeFields(FieldTable<Transform>& table);

    const glm::vec3& LocalPosition() const { return localPosition_; }
    void SetLocalPosition(const glm::vec3& position) {
        localPosition_ = position;
        NoteOwnChange();
    }
    const glm::quat& LocalRotation() const { return localRotation_; }
    void SetLocalRotation(const glm::quat& rotation) {
        localRotation_ = rotation;
        NoteOwnChange();
    }
    // Euler angles in degrees (x, y, z), composed as glm composes them.
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);
    const glm::vec3& LocalScale() const { return localScale_; }
    void SetLocalScale(const glm::vec3& scale) {
        localScale_ = scale;
        NoteOwnChange();
    }

    Transform* Parent() const;

    // Parent space from own space.
    virtual glm::mat4 LocalMatrix() const;
    // World space from own space.
    glm::mat4 LocalToWorld() const;
    glm::mat4 WorldToLocal() const { return glm::inverse(LocalToWorld()); }

    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& world);
    glm::quat Rotation() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;

    // Counts every change of the object tree and of a transform the UI can see (one in a UI
    // tree or holding one below it), so that drawing can keep what it built for as long as the
    // count stays the same.
    static std::uint64_t ChangeCount() { return changeCount_; }
    // A change that may touch any tree (objects moved between trees, activation): every
    // canvas rebuilds.
    static void NoteChange() {
        ++changeCount_;
        ++anyTreeChangeCount_;
    }
    static std::uint64_t AnyTreeChangeCount() { return anyTreeChangeCount_; }
    // A change inside the tree `where` is in (activation, order of children, a child added or
    // taken): counted, and only that tree's canvases rebuild.
    static void NoteChangeIn(const GameObject& where);
    // Moves of transforms outside every UI tree: they count here instead, so that a frame in
    // which only the 3D scene moved rebuilds no canvas.
    static std::uint64_t SpatialChangeCount() { return spatialChangeCount_; }

protected:
    // A change of this transform: the UI's count when it or a parent is a RectTransform or it
    // holds one below it, else the spatial count.
    void NoteOwnChange();
    // A change of this UI transform: counted, and only its own tree's canvases rebuild.
    void NoteTreeChange();

    glm::vec3 localPosition_{0.0F};
    glm::quat localRotation_{1.0F, 0.0F, 0.0F, 0.0F};
    glm::vec3 localScale_{1.0F};

private:
    static inline std::uint64_t changeCount_ = 0;
    static inline std::uint64_t spatialChangeCount_ = 0;
    static inline std::uint64_t anyTreeChangeCount_ = 0;
};

}  // namespace Platform
