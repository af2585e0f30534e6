/*
 * Places the highway camera so that world points line up with UI markers at any screen shape.
 * Adjust restores the authored position, tilts the camera by aspect ratio, then shifts it twice,
 * each time casting a ray through a marker and moving by the distance it misses its world target.
 * Start must record the authored position before the first Adjust, and each size change runs the
 * whole sequence again.
 */
#include "Velmora.Presentation/Play/Highway/NotesCameraAdjuster.h"

#include <glm/gtc/quaternion.hpp>

#include "Platform/Core/Screen.h"
#include "Platform/Render/Canvas.h"
#include "Platform/Render3D/Camera.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/RectTransform.h"
#include "Velmora.Presentation/Play/Highway/MainCameraAdjuster.h"

namespace Velmora::Presentation {

using Platform::Plane;

void NotesCameraAdjuster::DescribeFields(Platform::FieldTable<NotesCameraAdjuster>& t) {
    t.Field("targetCamera", &NotesCameraAdjuster::targetCamera);
    t.Field("uiCenter", &NotesCameraAdjuster::uiCenter);
    t.Field("uiLeft", &NotesCameraAdjuster::uiLeft);
    t.Field("worldLeft", &NotesCameraAdjuster::worldLeft);
    t.Field("rotationCurve", &NotesCameraAdjuster::rotationCurve);
}

void NotesCameraAdjuster::Start() {
    // A second run would record an already adjusted position as the authored one and subscribe
    // twice.
    if (adjusted_) return;
    adjusted_ = true;
    if (targetCamera != nullptr) authoredPosition_ = targetCamera->GetTransform().LocalPosition();
    Adjust();
    resized_ = Platform::Screen::Main().SizeChanged().Subscribe([this](const Foundation::Unit&) {
        // The camera's own adjuster goes first, so that Adjust casts its rays through the camera
        // as that leaves it.
        if (auto* fov = targetCamera != nullptr ? targetCamera->GetComponent<MainCameraAdjuster>() : nullptr) {
            fov->Adjust();
        }
        Adjust();
    });
}

// Only a canvas on the topmost parent is laid out. A marker centred at (960, 540) on a 1920 by
// 1080 screen gives (0.5, 0.5).
glm::vec2 NotesCameraAdjuster::ViewportOf(const Platform::RectTransform& marker, glm::vec2 screen) const {
    // Lay the marker's canvas out for this screen first: the adjuster may run before it is drawn.
    Platform::GameObject* root = &marker.Owner();
    while (root->Parent() != nullptr) root = root->Parent();
    if (auto* canvas = root->GetComponent<Platform::Canvas>()) canvas->Layout(screen);
    // Canvas space is screen pixels from the lower-left corner, as viewport points are.
    return marker.WorldRect().Center() / screen;
}

void NotesCameraAdjuster::Adjust() {
    if (inputAreaAdjust_) inputAreaAdjust_();
    if (targetCamera == nullptr) return;
    const glm::vec2 screen = targetCamera->ScreenSize();
    if (screen.x <= 0.0f || screen.y <= 0.0f) return;
    Platform::Transform& camera = targetCamera->GetTransform();
    // Starting from the authored position keeps the shifts of earlier calls from adding up.
    camera.SetLocalPosition(authoredPosition_);
    // The curve takes height over width, 0.5625 for 1920 by 1080, and gives a pitch in degrees.
    // The rotation has to be set before the rays are cast, as it turns them.
    camera.SetLocalRotation(
        glm::quat(glm::vec3(glm::radians(rotationCurve.Evaluate(screen.y / screen.x)), 0.0f, 0.0f)));

    if (uiCenter != nullptr) {
        const Platform::Ray ray = targetCamera->ViewportPointToRay(ViewportOf(*uiCenter, screen));
        if (const auto distance = Plane({0.0f, 1.0f, 0.0f}, 0.0f).Raycast(ray)) {
            // Brings the world origin under the centre marker: a ray meeting the ground at (2, 0,
            // 5) moves the camera by (-2, 0, -5). Its height is unchanged, since the hit has y 0.
            // A ray that misses the plane skips the step.
            camera.SetPosition(camera.Position() - ray.PointAt(*distance));
        }
    }
    if (uiLeft != nullptr && worldLeft != nullptr) {
        const glm::vec3 left = worldLeft->GetTransform().Position();
        // Cast only now, because the step above has moved the camera.
        const Platform::Ray ray = targetCamera->ViewportPointToRay(ViewportOf(*uiLeft, screen));
        if (const auto distance = Plane::Through({1.0f, 0.0f, 0.0f}, left).Raycast(ray)) {
            // The hit lies in the plane through worldLeft facing along x, so this shift has no x
            // part and leaves the camera's sideways place as it was.
            camera.SetPosition(camera.Position() - (ray.PointAt(*distance) - left));
        }
    }
}

}  // namespace Velmora::Presentation
