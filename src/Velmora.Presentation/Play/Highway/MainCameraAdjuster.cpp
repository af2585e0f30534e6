/*
 * Sets the camera's field of view from the screen's shape, on the first enable only; later screen
 * changes need a direct call to Adjust.
 */
#include "Velmora.Presentation/Play/Highway/MainCameraAdjuster.h"

#include "Platform/Render3D/Camera.h"
#include "Platform/Scene/GameObject.h"

namespace Velmora::Presentation {

void MainCameraAdjuster::DescribeFields(Platform::FieldTable<MainCameraAdjuster>& t) {
    t.Field("curve", &MainCameraAdjuster::curve);
}

void MainCameraAdjuster::OnEnable() {
    if (adjusted_) return;
    adjusted_ = true;
    Adjust();
}

void MainCameraAdjuster::Adjust() {
    auto* camera = GetComponent<Platform::Camera>();
    if (camera == nullptr) return;
    const glm::vec2 screen = camera->ScreenSize();
    if (screen.x <= 0.0f || screen.y <= 0.0f) return;
    // A 1920 by 1080 screen looks up 0.5625 on the curve.
    camera->fieldOfView = curve.Evaluate(screen.y / screen.x);
}

}  // namespace Velmora::Presentation
