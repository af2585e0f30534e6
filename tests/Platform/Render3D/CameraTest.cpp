/*
 * Checks the camera's mathematics against numbers worked out by hand, with no renderer and no
 * picture. A fixture holds one posed camera, and the tests push points through it from world to
 * viewport to screen and back, then turn viewport points into rays that must meet a ground plane.
 * Two tests stand apart from the fixture: one for the plane's ray test alone, and one for the
 * static list that orders enabled cameras by depth. Table cases share one camera, so each pass
 * sets the projection it needs before it asks for a point.
 */
#include "Platform/Render3D/Camera.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/Transform.h"

#include <gtest/gtest.h>

#include <memory>

namespace Platform {
namespace {

// A camera on a 1280 x 720 screen at (0, 5, -10), pitched 30 degrees down, 60 degrees field of
// view, planes 0.3 and 1000. The expected values were worked out apart from the matrices: each
// point in the camera's own axes (right, up, forward), then x / (z tan(fov / 2) aspect) and
// y / (z tan(fov / 2)) for perspective, x / (size aspect) and y / size for orthographic.
class CameraTest : public ::testing::Test {
protected:
    // Field of view and clip planes are not set here, so the expected numbers also rest on the
    // camera's defaults. The object joins no scene; the tests only call the camera directly.
    CameraTest() : object(GameObject::Create("Camera")) {
        camera = &object->AddComponent<Camera>();
        // Nothing draws in these tests, so the target size has to be given by hand. It fixes the
        // aspect at 1280 / 720 = 16 / 9 and the scale of screen points.
        camera->SetTargetSize({1280, 720});
        object->GetTransform().SetLocalPosition({0.0f, 5.0f, -10.0f});
        object->GetTransform().SetLocalEulerAngles({30.0f, 0.0f, 0.0f});
    }

    std::unique_ptr<GameObject> object;
    // Borrowed from object, which owns the component.
    Camera* camera = nullptr;
};

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// glm indexes by column first, so p[3][2] is row 2 of column 3. With planes 0.3 and 1000 the depth
// terms are -(1000.3 / 999.7) and -(2 × 1000 × 0.3 / 999.7), which map depth to -1..1. The -1 in
// p[2][3] makes w the distance in front of the camera, as view space looks along -z.
TEST_F(CameraTest, ProjectionMatrixHasTheClipSpaceTerms) {
    glm::mat4 p = camera->ProjectionMatrix();
    EXPECT_NEAR(p[2][2], -1.000600180f, 1e-6f);  // m22
    EXPECT_NEAR(p[3][2], -0.600180054f, 1e-6f);  // m23
    EXPECT_NEAR(p[1][1], 1.732050808f, 1e-6f);   // m11 = 1 / tan(30°)
    EXPECT_NEAR(p[0][0], 0.974278579f, 1e-6f);   // m00 = m11 / aspect
    EXPECT_FLOAT_EQ(p[2][3], -1.0f);
}

TEST_F(CameraTest, WorldToViewportAndScreenAndBack) {
    // The z of each expected viewport point is the distance along the camera's forward axis, not a
    // 0..1 depth, which is why the same triple can be turned back into a world point.
    struct Case {
        glm::vec3 world;
        glm::vec3 perspective;
        glm::vec2 screen;
        glm::vec3 orthographic;
    };
    // First row: the origin lies (0, -5, 10) from the camera, so forward is 2.5 + 8.660 = 11.160
    // and up is -4.330 + 5 = 0.670. Perspective gives 0.5 + 0.670 / (11.160 × 0.57735) / 2 =
    // 0.552, orthographic 0.5 + 0.670 / 5 / 2 = 0.567. Screen y counts down from the top: (1 -
    // 0.551982) × 720 = 322.57. Values above 1, as in the last row, are off the screen and must
    // not be clamped.
    const Case cases[] = {
        {{0, 0, 0}, {0.500000f, 0.551982f, 11.160254f}, {640.0f, 322.5733f}, {0.500000f, 0.566987f, 11.160254f}},
        {{2, 0, 10}, {0.549155f, 0.747736f, 19.820508f}, {702.9185f, 181.6301f}, {0.612500f, 1.066987f, 19.820508f}},
        {{-3, 1, 4}, {0.396532f, 0.716801f, 14.124356f}, {507.5610f, 203.9031f}, {0.331250f, 0.853590f, 14.124356f}},
        {{0, 0, 120}, {0.500000f, 0.956553f, 115.083302f}, {640.0f, 31.2817f}, {0.500000f, 6.566987f, 115.083302f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "world " << c.world.x << ", " << c.world.y << ", " << c.world.z);
        // Needed on each pass, because the previous one left the camera orthographic.
        camera->projection = Projection::Perspective;
        ExpectNear(camera->WorldToViewportPoint(c.world), c.perspective, 1e-4f);
        glm::vec3 screen = camera->WorldToScreenPoint(c.world);
        EXPECT_NEAR(screen.x, c.screen.x, 0.05f);
        EXPECT_NEAR(screen.y, c.screen.y, 0.05f);
        // The way back is looser than the way out, since the table's rounded values are the input
        // and their error grows with distance.
        ExpectNear(camera->ViewportToWorldPoint(c.perspective), c.world, 2e-3f);
        ExpectNear(camera->ScreenToWorldPoint(screen), c.world, 2e-3f);

        camera->projection = Projection::Orthographic;
        camera->orthographicSize = 5.0f;
        ExpectNear(camera->WorldToViewportPoint(c.world), c.orthographic, 1e-4f);
        ExpectNear(camera->ViewportToWorldPoint(c.orthographic), c.world, 2e-3f);
    }
}

TEST_F(CameraTest, RaysThroughViewportPointsMeetTheGround) {
    struct Case {
        glm::vec2 viewport;
        glm::vec3 origin;
        glm::vec3 direction;
        glm::vec3 hit;
    };
    // Origins lie on the near plane, not at the camera: for the centre, 5 - 0.3 × 0.5 = 4.85 and
    // -10 + 0.3 × 0.866 = -9.740. That ray falls 0.5 per unit, so it meets the ground after 4.85 /
    // 0.5 = 9.7 units, at z = -9.740 + 9.7 × 0.866 = -1.340.
    const Case cases[] = {
        {{0.5f, 0.5f}, {0.0f, 4.85f, -9.74019f}, {0.0f, -0.5f, 0.866025f}, {0.0f, 0.0f, -1.3397f}},
        {{0.25f, 0.1f}, {-0.15396f, 4.73f, -9.80947f}, {-0.422318f, -0.740620f, 0.522618f}, {-2.8511f, 0.0f, -6.4717f}},
        {{0.9f, 0.3f}, {0.24634f, 4.79f, -9.77483f}, {0.624725f, -0.532574f, 0.571038f}, {5.8651f, 0.0f, -4.6389f}},
        {{0.5f, 0.9f}, {0.0f, 4.97f, -9.67091f}, {0.0f, -0.090784f, 0.995871f}, {0.0f, 0.0f, 44.8483f}},
    };
    const Plane ground = Plane::Through({0, 1, 0}, {0, 0, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "viewport " << c.viewport.x << ", " << c.viewport.y);
        Ray ray = camera->ViewportPointToRay(c.viewport);
        ExpectNear(ray.origin, c.origin, 1e-4f);
        ExpectNear(ray.direction, c.direction, 1e-5f);
        auto enter = ground.Raycast(ray);
        // Raycast returns an empty optional on a miss, so the test has to stop here before the
        // distance is read.
        ASSERT_TRUE(enter.has_value());
        ExpectNear(ray.PointAt(*enter), c.hit, 2e-3f);
        // The same ray from the screen point.
        glm::vec3 screen = camera->ViewportToScreenPoint({c.viewport, 0.0f});
        ExpectNear(camera->ScreenPointToRay(glm::vec2(screen)).direction, c.direction, 1e-5f);
    }
}

// The result is the distance along the ray: from x = 0 to the wall it is 2, from x = 5 it is 3.
TEST(PlaneTest, RaysParallelToOrAwayFromThePlaneMiss) {
    const Plane wall = Plane::Through({1, 0, 0}, {2, 0, 0});  // x = 2
    EXPECT_FLOAT_EQ(*wall.Raycast({{0, 0, 0}, {1, 0, 0}}), 2.0f);
    EXPECT_FALSE(wall.Raycast({{0, 0, 0}, {-1, 0, 0}}).has_value());
    EXPECT_FALSE(wall.Raycast({{0, 0, 0}, {0, 0, 1}}).has_value());
    // From the other side, towards it: a hit, whichever way the normal faces.
    EXPECT_FLOAT_EQ(*wall.Raycast({{5, 1, 0}, {-1, 0, 0}}), 3.0f);
}

TEST_F(CameraTest, AViewportRectangleNarrowsTheAspectAndMapsToItsPart) {
    // The rectangle is x, y, width, height in fractions of the target, here the right half: 640
    // pixels wide from x = 640. Viewport (0, 1) is its top left corner, so screen (640, 0), and
    // screen x 960 goes back to (960 - 640) / 640 = 0.5.
    camera->viewportRect = {0.5f, 0.0f, 0.5f, 1.0f};
    EXPECT_FLOAT_EQ(camera->Aspect(), 640.0f / 720.0f);
    glm::vec3 screen = camera->ViewportToScreenPoint({0.0f, 1.0f, 3.0f});
    EXPECT_FLOAT_EQ(screen.x, 640.0f);
    EXPECT_FLOAT_EQ(screen.y, 0.0f);
    EXPECT_FLOAT_EQ(screen.z, 3.0f);
    glm::vec3 back = camera->ScreenToViewportPoint({960.0f, 360.0f, 0.0f});
    EXPECT_FLOAT_EQ(back.x, 0.5f);
    EXPECT_FLOAT_EQ(back.y, 0.5f);
}

TEST(CameraOrderTest, CamerasSortByDepthAndLeaveWhenDisabled) {
    Scene scene("Cameras");
    // Moving the object into the scene leaves the camera where it is, so the returned pointer
    // stays good while the scene holds the object. The depth is written before the object joins;
    // for a camera already listed the test goes through SetDepth.
    auto make = [&](const char* name, float depth) {
        auto object = GameObject::Create(name);
        Camera& camera = object->AddComponent<Camera>();
        camera.depth = depth;
        scene.AddRoot(std::move(object));
        return &camera;
    };
    Camera* ui = make("UI", 5.0f);
    Camera* notes = make("Notes", -1.0f);
    Camera* extra = make("Extra", 5.0f);
    // The list is static, not per scene, so this exact comparison relies on no other enabled
    // camera being alive. Equal depths keep the order of joining: ui comes before extra, both at
    // 5.
    ASSERT_EQ(Camera::AllByDepth(), (std::vector<Camera*>{notes, ui, extra}));
    EXPECT_EQ(Camera::Main(), notes);
    ui->SetDepth(-2.0f);
    EXPECT_EQ(Camera::AllByDepth(), (std::vector<Camera*>{ui, notes, extra}));
    notes->Owner().SetActive(false);
    EXPECT_EQ(Camera::AllByDepth(), (std::vector<Camera*>{ui, extra}));
    scene.Clear();
    EXPECT_TRUE(Camera::AllByDepth().empty());
}

}  // namespace
}  // namespace Platform
