/*
 * Fits the notes camera to the interface frame on three screen shapes and checks the result by
 * projection. Each shape gets its own host with the highway and the frame loaded side by side; the
 * frame's markers are handed to the adjuster, one step runs the fit, and then world points
 * projected by the camera are compared with the markers to within half a pixel.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "Platform/Headless/HeadlessHost.h"
#include "Platform/Render/RenderTypes.h"
#include "Platform/Render3D/Render3D.h"
#include "Platform/Scene/RectTransform.h"
#include "Platform/Templates/TemplateLoader.h"
#include "Velmora.Presentation/Play/Highway/HighwayTypes.h"
#include "Velmora.Presentation/Play/Highway/MainCameraAdjuster.h"
#include "Velmora.Presentation/Play/Highway/NotesCamera.h"
#include "Velmora.Presentation/Play/Highway/NotesCameraAdjuster.h"

namespace Velmora::Presentation {
namespace {

using namespace Platform;

// The shipped highway and its interface frame on screens of three shapes: the camera is pitched
// and widened by its curves, the judgement line's centre lies under the frame's centre marker
// and the highway's left edge under its left marker.
TEST(CameraFitting, TheHighwayFitsTheInterfaceMarkersOnLandscapeSquareAndPortraitScreens) {
    struct Row {
        int width, height;
    };
    for (const Row row : {Row{1280, 720}, Row{1000, 1000}, Row{720, 1280}}) {
        HeadlessHost host({row.width, row.height});
        auto& types = TypeRegistry::Default();
        RegisterRenderTypes(types);
        RegisterRender3DTypes(types);
        RegisterHighwayTypes(types);
        TemplateLoader loader{ResourceFolder(ResourceFolder::DefaultRoot())};
        GameObject& highway = host.GetScene().AddRoot(loader.Instantiate("Play/Highway"));
        GameObject& frame = host.GetScene().AddRoot(loader.Instantiate("Play/HighwayFrame"));
        auto* adjuster = highway.GetComponentInChildren<NotesCameraAdjuster>();
        ASSERT_NE(adjuster, nullptr);
        // The markers belong to the other template, so they are joined to the adjuster here,
        // before the step that does the fitting.
        adjuster->uiCenter = frame.Find("UICenter")->GetRectTransform();
        adjuster->uiLeft = frame.Find("UILeft")->GetRectTransform();
        int inputAreaFitted = 0;
        // Counts how often the fit reports to the input area; one step must give exactly one call.
        adjuster->SetInputAreaAdjust([&] { ++inputAreaFitted; });
        host.Step();

        // Camera() is static while every row makes a new host, so it must answer with this row's
        // camera and not one from the row before.
        Camera* camera = NotesCamera::Camera();
        ASSERT_EQ(camera, adjuster->targetCamera);
        // The curves are read at height over width: 720/1280 gives 0.5625, the square 1, and
        // 1280/720 about 1.78.
        const float aspect = static_cast<float>(row.height) / static_cast<float>(row.width);
        // glm's eulerAngles answers in radians with the pitch in x, while the rotation curve is in
        // degrees.
        const glm::vec3 pitch = glm::degrees(glm::eulerAngles(camera->GetTransform().LocalRotation()));
        EXPECT_NEAR(pitch.x, adjuster->rotationCurve.Evaluate(aspect), 1e-3f) << row.width;
        EXPECT_NEAR(camera->fieldOfView, camera->GetComponent<MainCameraAdjuster>()->curve.Evaluate(aspect), 1e-4f);
        EXPECT_EQ(inputAreaFitted, 1);

        // Interface world y grows upwards and screen y downwards, so y is flipped: on a 720 high
        // screen a marker at y 100 is at screen y 620.
        const auto screenOf = [&](const RectTransform& marker) {
            const glm::vec2 world = marker.WorldRect().Center();
            return glm::vec2(world.x, static_cast<float>(row.height) - world.y);
        };
        const glm::vec3 left = camera->WorldToScreenPoint(adjuster->worldLeft->GetTransform().Position());
        EXPECT_NEAR(left.x, screenOf(*adjuster->uiLeft).x, 0.5f) << row.width;
        EXPECT_NEAR(left.y, screenOf(*adjuster->uiLeft).y, 0.5f) << row.width;
        const glm::vec3 origin = camera->WorldToScreenPoint({0.0f, 0.0f, 0.0f});
        EXPECT_NEAR(origin.x, screenOf(*adjuster->uiCenter).x, 0.5f) << row.width;
        EXPECT_NEAR(origin.y, screenOf(*adjuster->uiCenter).y, 0.5f) << row.width;
        // The whole highway is in the picture, its far end below the top.
        const glm::vec3 far = camera->WorldToScreenPoint({0.0f, 0.0f, 90.0f});
        // With y 0 at the top edge, the far end must lie above the judgement line, at a smaller y,
        // yet still inside the picture.
        EXPECT_GT(far.y, 0.0f) << row.width;
        EXPECT_LT(far.y, origin.y) << row.width;
    }
}

}  // namespace
}  // namespace Velmora::Presentation
