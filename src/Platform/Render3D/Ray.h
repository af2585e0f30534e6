#pragma once

#include <glm/glm.hpp>

#include <cmath>
#include <optional>

namespace Platform {

// A half line from `origin` along `direction` (unit length when made by a camera).
struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};

    glm::vec3 PointAt(float distance) const { return origin + direction * distance; }
};

// The points p with dot(normal, p) + distance == 0.
struct Plane {
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    float distance = 0.0f;

    Plane() = default;
    Plane(const glm::vec3& n, float d) : normal(n), distance(d) {}
    // Through `point`, facing `n` (normalised here).
    static Plane Through(const glm::vec3& n, const glm::vec3& point) {
        glm::vec3 unit = glm::normalize(n);
        return {unit, -glm::dot(unit, point)};
    }

    float SignedDistance(const glm::vec3& p) const { return glm::dot(normal, p) + distance; }

    // How far along the ray it meets the plane; nothing when the ray runs parallel to it or
    // the plane lies behind the ray's origin.
    std::optional<float> Raycast(const Ray& ray) const {
        float along = glm::dot(ray.direction, normal);
        if (std::abs(along) < 1e-6f) return std::nullopt;
        float enter = -SignedDistance(ray.origin) / along;
        if (enter < 0.0f) return std::nullopt;
        return enter;
    }
};

}  // namespace Platform
