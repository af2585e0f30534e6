/*
 * Applies the depth scaling by hand to a bare object, first without and then with a notes camera,
 * and compares the scales at z 50 and z 2.
 */
#include <gtest/gtest.h>

#include "HighwayFixture.h"
#include "Platform/Scene/Transform.h"
#include "Velmora.Presentation/Play/Highway/NoteView.h"
#include "Velmora.Presentation/Play/Highway/NoteZScaling.h"
#include "Velmora.Presentation/Play/Highway/NotesCamera.h"

namespace Velmora::Presentation::Testing {
namespace {

// Far notes are widened and stretched in depth against the perspective; without a notes
// camera nothing is scaled.
TEST(DepthScaling, DepthScalingWidensFarNotesOnlyWithANotesCamera) {
    // Only the fixture's host is used; no highway controller is built, so nothing else moves or
    // scales the object.
    HighwayFixture fixture({{0, 3.0f}});
    auto& object = fixture.host.GetScene().AddRoot(Platform::GameObject::Create("Note"));
    auto& scaling = object.AddComponent<NoteZScaling>();
    object.GetTransform().SetLocalPosition({0.0f, 0.0f, 50.0f});
    scaling.Apply();
    EXPECT_EQ(object.GetTransform().LocalScale(), glm::vec3(1.0f));

    auto& cameraObject = fixture.host.GetScene().AddRoot(Platform::GameObject::Create("Camera"));
    cameraObject.AddComponent<Platform::Camera>();
    cameraObject.AddComponent<NotesCamera>();
    cameraObject.GetTransform().SetLocalPosition({0.0f, 4.0f, -6.0f});
    cameraObject.GetTransform().SetLocalEulerAngles({22.0f, 0.0f, 0.0f});
    // The base scale is shared static state, so it is dropped here for the next Apply to start
    // afresh with the camera in place.
    NoteZScaling::ForgetBaseScale();
    scaling.Apply();
    const glm::vec3 far = object.GetTransform().LocalScale();
    object.GetTransform().SetLocalPosition({0.0f, 0.0f, 2.0f});
    scaling.Apply();
    const glm::vec3 near = object.GetTransform().LocalScale();
    EXPECT_GT(far.x, near.x);
    EXPECT_GT(far.z, near.z);
    EXPECT_GE(near.x, 1.0f);
    // Depth counts as a share of 100: at z 50 half of scaleRate is added to 1, so a rate of 0.5
    // would give 1.25.
    EXPECT_NEAR(far.x, 50.0f / 100.0f * scaling.scaleRate + 1.0f, 1e-5f);
}

}  // namespace
}  // namespace Velmora::Presentation::Testing
