/*
 * Converts points between world, viewport and screen space and keeps the enabled cameras in one
 * list sorted by depth. World to viewport goes through the view and projection matrices, while the
 * way back is worked out from the field of view or orthographic size, so a change to one path must
 * be matched in the other. Screen conversions pass through the viewport form, where y is flipped,
 * and rays are built on the same functions.
 */
#include "Platform/Render3D/Camera.h"

#include "Platform/Core/Screen.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace Platform {

namespace {
std::vector<Camera*>& Registry() {
    static std::vector<Camera*> cameras;
    return cameras;
}

void Insert(Camera* camera) {
    auto& all = Registry();
    // upper_bound lands behind equal depths, so a new 1 among depths 0, 1, 2 goes between the old
    // 1 and the 2. The search needs a list already in order, hence SetDepth for a camera that is
    // enabled.
    auto at = std::upper_bound(all.begin(), all.end(), camera->depth,
                               [](float depth, const Camera* other) { return depth < other->depth; });
    all.insert(at, camera);
}
}  // namespace

void Camera::DescribeFields(FieldTable<Camera>& t) {
    t.Field("projection", &Camera::projection,
            EnumDecoder<Projection>(
                {{"Perspective", Projection::Perspective}, {"Orthographic", Projection::Orthographic}}));
    t.Field("fieldOfView", &Camera::fieldOfView);
    t.Field("orthographicSize", &Camera::orthographicSize);
    t.Field("nearClipPlane", &Camera::nearClipPlane);
    t.Field("farClipPlane", &Camera::farClipPlane);
    t.Field("depth", &Camera::depth);
    t.Field("viewportRect", &Camera::viewportRect);
    t.Field("cullingMask", &Camera::cullingMask);
}

glm::vec2 Camera::ScreenSize() const {
    if (targetSize_.x > 0 && targetSize_.y > 0) return glm::vec2(targetSize_);
    return {static_cast<float>(Screen::Main().Width()), static_cast<float>(Screen::Main().Height())};
}

glm::vec4 Camera::PixelRect() const {
    glm::vec2 size = ScreenSize();
    return {viewportRect.x * size.x, viewportRect.y * size.y, viewportRect.z * size.x, viewportRect.w * size.y};
}

float Camera::Aspect() const {
    glm::vec4 rect = PixelRect();
    // A rectangle without height gives 1 rather than a division by zero. The left half of a 1920 x
    // 1080 screen gives 960 / 1080, about 0.89.
    return rect.w > 0.0f ? rect.z / rect.w : 1.0f;
}

glm::mat4 Camera::ProjectionMatrix() const {
    float aspect = Aspect();
    if (projection == Projection::Orthographic) {
        float h = orthographicSize;
        return glm::ortho(-h * aspect, h * aspect, -h, h, nearClipPlane, farClipPlane);
    }
    return glm::perspective(glm::radians(fieldOfView), aspect, nearClipPlane, farClipPlane);
}

glm::mat4 Camera::WorldToCameraMatrix() const {
    const Transform& transform = GetTransform();
    glm::mat4 cameraToWorld =
        glm::translate(glm::mat4(1.0f), transform.Position()) * glm::mat4_cast(transform.Rotation());
    // The transform looks along +z; the clip-space convention looks down -z.
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(cameraToWorld);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    glm::vec4 view = WorldToCameraMatrix() * glm::vec4(world, 1.0f);
    glm::vec4 clip = ProjectionMatrix() * view;
    // With a perspective camera w is the distance in front, zero in the camera's own plane. Behind
    // the camera w is negative, so x and y come out mirrored; the returned z is then negative too.
    float w = std::abs(clip.w) < 1e-12f ? 1e-12f : clip.w;
    return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, -view.z};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
    // Worked out in the camera's own axes rather than through the inverse matrix, which loses
    // precision with a far plane a thousand times the near one.
    glm::vec2 ndc = glm::vec2(viewport) * 2.0f - 1.0f;
    // At 60 degrees and z = 10 the perspective half height is 10 * tan(30 degrees), about 5.77; an
    // orthographic one is the same at every z.
    float halfHeight = projection == Projection::Orthographic ? orthographicSize
                                                              : viewport.z * std::tan(glm::radians(fieldOfView) * 0.5f);
    glm::vec3 local(ndc.x * halfHeight * Aspect(), ndc.y * halfHeight, viewport.z);
    const Transform& transform = GetTransform();
    return transform.Position() + transform.Rotation() * local;
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& viewport) const {
    glm::vec4 rect = PixelRect();
    float up = rect.y + viewport.y * rect.w;
    return {rect.x + viewport.x * rect.z, ScreenSize().y - up, viewport.z};
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& screen) const {
    glm::vec4 rect = PixelRect();
    // On a screen 1080 pixels high with a full viewport, y = 270 gives up = 810 and a viewport y
    // of 0.75.
    float up = ScreenSize().y - screen.y;
    return {rect.z > 0.0f ? (screen.x - rect.x) / rect.z : 0.0f, rect.w > 0.0f ? (up - rect.y) / rect.w : 0.0f,
            screen.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const glm::vec2& viewport) const {
    // Orthographic rays run parallel because both ends get the same sideways offset; perspective
    // rays fan out. The two planes must differ, or there is no direction to normalise.
    glm::vec3 from = ViewportToWorldPoint({viewport, nearClipPlane});
    glm::vec3 to = ViewportToWorldPoint({viewport, farClipPlane});
    return {from, glm::normalize(to - from)};
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
    return ViewportPointToRay(glm::vec2(ScreenToViewportPoint({screen, 0.0f})));
}

const std::vector<Camera*>& Camera::AllByDepth() {
    return Registry();
}

Camera* Camera::Main() {
    return Registry().empty() ? nullptr : Registry().front();
}

void Camera::SetDepth(float value) {
    depth = value;
    // A disabled camera is not in the list, so it only stores the depth and OnEnable places it
    // later.
    if (std::erase(Registry(), this) > 0) Insert(this);
}

void Camera::OnEnable() {
    Insert(this);
}

void Camera::OnDisable() {
    std::erase(Registry(), this);
}

}  // namespace Platform
