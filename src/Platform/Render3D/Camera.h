#pragma once

#include "Platform/Render3D/Ray.h"
#include "Platform/Scene/Component.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace Platform {

enum class Projection { Perspective = 0, Orthographic = 1 };

// A view into the 3D scene. It looks along its transform's +z with +y up (pitch, yaw and roll
// are the transform's rotation; its scale is ignored). The projection is the usual clip-space
// one (a right-handed view space looking down -z, depth -1..1), so its m22 is
// -(far + near) / (far - near) for a perspective camera.
//
// Coordinates: viewport points are 0..1 across the camera's viewport rectangle from its
// lower-left corner (z = distance in front of the camera in world units); screen points are
// pixels with y down from the top-left corner, as pointer positions are. The screen size is
// Screen::Main()'s unless SetTargetSize gave another.
//
// Cameras draw in ascending depth; each draws the 3D items whose layer is in its culling mask.
class Camera : public Reflected<Camera, Component> {
public:
    static constexpr std::string_view TypeName = "Camera";
    static void DescribeFields(FieldTable<Camera>& table);

    Projection projection = Projection::Perspective;
    float fieldOfView = 60.0f;      // vertical, degrees
    float orthographicSize = 5.0f;  // half the view's height in world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f;
    // Normalised viewport rectangle on the screen: x, y (from the lower-left corner), width, height.
    glm::vec4 viewportRect{0.0f, 0.0f, 1.0f, 1.0f};
    std::uint32_t cullingMask = 0xFFFFFFFFu;

    // Pixel size of what the camera draws onto; 0 x 0 follows Screen::Main().
    void SetTargetSize(glm::ivec2 size) { targetSize_ = size; }
    glm::vec2 ScreenSize() const;
    // The camera's part of the screen in pixels: x, y from the lower-left corner, width, height.
    glm::vec4 PixelRect() const;
    float Aspect() const;

    glm::mat4 ProjectionMatrix() const;
    // World to the camera's right-handed view space (looking down -z).
    glm::mat4 WorldToCameraMatrix() const;
    glm::mat4 ViewProjection() const { return ProjectionMatrix() * WorldToCameraMatrix(); }

    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;
    glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
    // From the near plane through the viewport point, unit direction.
    Ray ViewportPointToRay(const glm::vec2& viewport) const;
    Ray ScreenPointToRay(const glm::vec2& screen) const;

    // Enabled cameras, lowest depth first (equal depths in enabling order). Kept sorted, so
    // reading it each frame costs nothing.
    static const std::vector<Camera*>& AllByDepth();
    // The enabled camera with the lowest depth, or null.
    static Camera* Main();
    // Re-sorts after a depth set in code.
    void SetDepth(float value);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    glm::ivec2 targetSize_{0, 0};
};

}  // namespace Platform
