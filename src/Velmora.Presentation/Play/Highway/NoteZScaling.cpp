/*
 * Scales a note by its distance: the width follows its local z, and the depth also follows its
 * camera depth relative to the world origin's. The origin's depth is shared by all notes and
 * measured by the first Apply that finds a usable camera.
 */
#include "Velmora.Presentation/Play/Highway/NoteZScaling.h"

#include <algorithm>

#include "Platform/Render3D/Camera.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Transform.h"
#include "Velmora.Presentation/Play/Highway/NotesCamera.h"

namespace Velmora::Presentation {

bool NoteZScaling::isTest_ = false;
float NoteZScaling::baseScale_ = 1.0f;

void NoteZScaling::DescribeFields(Platform::FieldTable<NoteZScaling>& t) {
    t.Field("scaleRate", &NoteZScaling::scaleRate);
    t.Field("baseScaleRoot", &NoteZScaling::baseScaleRoot);
}

void NoteZScaling::Apply() {
    const Platform::Camera* camera = NotesCamera::Camera();
    if (camera == nullptr) return;
    const glm::mat4 toCamera = camera->WorldToCameraMatrix();
    const float m22 = camera->ProjectionMatrix()[2][2];
    if (m22 == 0.0f || baseScaleRoot == 0.0f) return;
    // isTest_ marks the base as measured. A failed attempt leaves it false, so the next call tries
    // again.
    if (!isTest_) {
        const float originDepth = (toCamera * glm::vec4(0.0f, 0.0f, 0.0f, 1.0f)).z / m22;
        if (originDepth == 0.0f) return;
        baseScale_ = originDepth;
        isTest_ = true;
    }
    Platform::Transform& transform = GetTransform();
    const float k = (toCamera * glm::vec4(transform.Position(), 1.0f)).z / m22;
    // With a root of 100 and a rate of 1, local z 50 gives 1.5; at twice the origin's depth the z
    // scale is 3. The clamps keep near notes from shrinking below 1.
    const float f = (transform.LocalPosition().z / baseScaleRoot) * scaleRate + 1.0f;
    constexpr float most = 100000.0f;
    const float across = std::clamp(f, 1.0f, most);
    transform.SetLocalScale({across, across, std::clamp(f * k / baseScale_, 1.0f, most)});
}

}  // namespace Velmora::Presentation
