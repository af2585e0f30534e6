/*
 * Draws small 3D scenes into an off-screen picture and reads single pixels back. The fixture sets
 * up a black 320 x 180 host with one camera; a test adds meshes, lines, sprites or particles,
 * steps the host one or more frames, and compares pixels chosen just inside and just outside each
 * edge it has worked out. Changes to components show only after the next step, so every check of a
 * new state follows a step. The last test skips the host and looks at a line's generated vertices
 * directly.
 */
#include "Platform/Headless/HeadlessHost.h"
#include "Platform/Render/Image.h"
#include "Platform/Render/Texture.h"
#include "Platform/Render3D/Render3D.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Testing/UiBuilder.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "support/LogCapture.h"

namespace Platform {
namespace {

// Written as 0xRRGGBBAA, the form PixelAt returns, so pixels can be compared as plain integers.
constexpr std::uint32_t kBlack = 0x000000FFu;
constexpr std::uint32_t kRed = 0xFF0000FFu;
constexpr std::uint32_t kGreen = 0x00FF00FFu;
constexpr std::uint32_t kBlue = 0x0000FFFFu;
constexpr std::uint32_t kYellow = 0xFFFF00FFu;
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;

// A 320 x 180 headless picture on black, seen by a camera at (0, 0, -10) looking along +z with
// a 60 degree field of view: one world unit at z = 0 is 90 / (10 tan 30°) = 15.59 pixels, at
// z = 5 it is 10.39, and the world origin is pixel (160, 90).
struct World3D : ::testing::Test {
    // The host member is built before this body runs. The field of view is left at the camera's
    // default, and the pixel scale used throughout depends on it being 60 degrees.
    World3D() {
        host.Renderer().clearColor = Color::Black();
        GameObject& eye = host.GetScene().CreateRoot("Camera");
        eye.GetTransform().SetLocalPosition({0, 0, -10});
        eye.AddComponent<Camera>();
    }

    // A square of side 2 × half around its object's origin.
    ProceduralMesh& AddSquare(const char* name, glm::vec3 at, float half, Color color) {
        GameObject& object = host.GetScene().CreateRoot(name);
        object.GetTransform().SetLocalPosition(at);
        auto& mesh = object.AddComponent<ProceduralMesh>();
        // Corners run round the square from the lower left, in the object's own space, so the
        // object's transform alone places it.
        mesh.Edit().AddQuad({-half, -half, 0}, {half, -half, 0}, {half, half, 0}, {-half, half, 0}, color);
        return mesh;
    }

    HeadlessHost host{PixelSize{320, 180}};
};

TEST_F(World3D, AMeshCoversItsProjectedSquareAndNearerItemsDrawOverFartherOnes) {
    // The near square reaches 15.59 pixels from the centre, so 14 is inside it and 18 is not. The
    // far one reaches 3 × 10.39 = 31.2, so 29 is inside and 33 shows the background.
    AddSquare("Near", {0, 0, 0}, 1.0f, Color(1, 0, 0));
    // Enabled later but farther: drawn first.
    AddSquare("Far", {0, 0, 5}, 3.0f, Color(0, 1, 0));
    host.Step();
    EXPECT_EQ(host.PixelAt(160, 90), kRed);
    EXPECT_EQ(host.PixelAt(160 + 14, 90 - 14), kRed);
    EXPECT_EQ(host.PixelAt(160 + 18, 90), kGreen);
    EXPECT_EQ(host.PixelAt(160, 90 + 29), kGreen);
    EXPECT_EQ(host.PixelAt(160 + 33, 90), kBlack);
    // Without any UI there is nothing to rebuild; drawing 3D items must not count as a rebuild.
    EXPECT_EQ(host.Renderer().RebuildCount(), 0);
}

TEST_F(World3D, AMeshRewrittenEachFrameShowsItsLatestTriangles) {
    ProceduralMesh& mesh = AddSquare("Band", {0, 0, 0}, 1.0f, Color(1, 0, 0));
    host.Step();
    // Edit starts the mesh afresh: the new indices begin at 0 again, and the left half, red in the
    // frame before, must turn black.
    MeshData& data = mesh.Edit();
    // One triangle now, blue at its corners, over the right half only.
    data.AddVertex({0, -1, 0}, {0, 0}, Color(0, 0, 1));
    data.AddVertex({2, -1, 0}, {0, 0}, Color(0, 0, 1));
    data.AddVertex({2, 1, 0}, {0, 0}, Color(0, 0, 1));
    data.AddTriangle(0, 1, 2);
    host.Step();
    EXPECT_EQ(host.PixelAt(160 - 8, 90), kBlack);
    // This pixel is at about (1.60, -0.32) in world units, under the triangle's slanted side,
    // which runs from (0, -1) to (2, 1) and is at y = 0.60 there.
    EXPECT_EQ(host.PixelAt(160 + 25, 90 + 5), kBlue);
}

TEST_F(World3D, AParticleBurstDrawsAtTheEmitterAndStopsWhenItsParticlesDie) {
    GameObject& object = host.GetScene().CreateRoot("Burst");
    object.GetTransform().SetLocalPosition({5, 0, 0});
    // Kept inactive while the fields are set, because activation starts the emitter and fires the
    // burst at time 0 with whatever values it has then.
    object.SetActive(false);
    auto& emitter = object.AddComponent<ParticleEmitter>();
    emitter.rateOverTime = 0;
    // Each burst is a time and a count: one particle at time 0.
    emitter.bursts = {{0.0f, 1.0f}};
    emitter.startSpeed = {0, 0};
    emitter.startSize = {2, 2};
    emitter.lifetime = {0.5f, 0.5f};
    emitter.startColor = emitter.startColor2 = Color(1, 1, 0);
    emitter.looping = false;
    emitter.duration = 0.2f;
    int stopped = 0;
    auto subscription = emitter.Stopped().Subscribe([&](auto) { ++stopped; });
    object.SetActive(true);
    // Emission at activation plus one frame must give exactly one particle; with a rate of 0
    // nothing adds to it.
    host.Step();
    ASSERT_EQ(emitter.AliveCount(), 1);
    // Centre 160 + 5 × 15.59 = 237.9, half size 15.59.
    EXPECT_EQ(host.PixelAt(238, 90), kYellow);
    // Close to the corner of the square, so an untextured particle is a full square and not a
    // disc.
    EXPECT_EQ(host.PixelAt(238 + 13, 90 + 13), kYellow);
    EXPECT_EQ(host.PixelAt(238, 90 - 18), kBlack);
    // These frames have to outlast both the 0.5 s lifetime and the 0.2 s duration. Stopped must
    // then have fired once, not once per frame.
    host.Step(40);
    EXPECT_EQ(emitter.AliveCount(), 0);
    EXPECT_EQ(stopped, 1);
    EXPECT_EQ(host.PixelAt(238, 90), kBlack);
}

TEST_F(World3D, ALineIsWidthWideAndFollowsItsGradient) {
    GameObject& object = host.GetScene().CreateRoot("Line");
    auto& line = object.AddComponent<LineRenderer>();
    line.points = {{-4, 3, 0}, {4, 3, 0}};
    line.width = 1.0f;
    line.colorGradient = ColorGradient{{0.0f, Color(1, 0, 0)}, {1.0f, Color(0, 0, 1)}};
    host.Step();
    // y = 90 - 3 × 15.59 = 43.2, half width 7.8; x from 97.6 to 222.4.
    auto red = [&](int x, int y) { return host.PixelAt(x, y) >> 24; };
    auto blue = [&](int x, int y) { return (host.PixelAt(x, y) >> 8) & 0xFF; };
    // Pixel 100 is (100 - 97.6) / 124.7 = 2% along the line, so red is still about 250 and blue
    // about 5. Halfway, at x = 160, both are near 127.5.
    EXPECT_GT(red(100, 43), 230u);
    EXPECT_LT(blue(100, 43), 25u);
    EXPECT_GT(blue(220, 43), 230u);
    EXPECT_NEAR(static_cast<double>(red(160, 43)), 127.5, 4.0);
    EXPECT_NEAR(static_cast<double>(blue(160, 43)), 127.5, 4.0);
    // The band covers y from 35.4 to 51.0, so 33 and 53 lie just outside it, and 94 lies before
    // its left end.
    EXPECT_EQ(host.PixelAt(160, 33), kBlack);
    EXPECT_EQ(host.PixelAt(160, 53), kBlack);
    EXPECT_EQ(host.PixelAt(94, 43), kBlack);
    // A width curve thinning to nothing at the far end.
    line.widthCurve = OverLifeCurve({{0.0f, 1.0f}, {1.0f, 0.0f}});
    host.Step();
    // At x = 110 the line is a tenth of the way along and still 7.0 pixels to each side, which
    // reaches 6 below the centre. At x = 210 only 0.8 is left.
    EXPECT_NE(host.PixelAt(110, 43 + 6), kBlack);
    EXPECT_EQ(host.PixelAt(210, 43 + 6), kBlack);
}

TEST_F(World3D, TheUIDrawsOverThe3DSceneWhichMovesWithoutRebuildingIt) {
    GameObject& canvas = UiBuilder::AddCanvas(host.GetScene(), "Canvas");
    Image& box = UiBuilder::AddBox(canvas, "Left", 0, 0, 160, 180, Color::White());
    ProceduralMesh& mesh = AddSquare("Square", {0, 0, 0}, 1.0f, Color(1, 0, 0));
    host.Step();
    // The square spans x from 144.4 to 175.6 and the box ends at 160, so the pixel at 150 lies in
    // both and must show the UI.
    EXPECT_EQ(host.PixelAt(150, 90), kWhite);
    EXPECT_EQ(host.PixelAt(170, 90), kRed);
    // Taken after the first step, which has already built the UI, so later growth can come only
    // from a further change.
    int rebuilds = host.Renderer().RebuildCount();
    for (int i = 1; i <= 5; ++i) {
        mesh.Owner().GetTransform().SetLocalPosition({0.5f * static_cast<float>(i), 0, 0});
        host.Step();
    }
    EXPECT_EQ(host.Renderer().RebuildCount(), rebuilds);
    // Now centred at 2.5 units: 199 ± 15.6.
    EXPECT_EQ(host.PixelAt(190, 90), kRed);
    EXPECT_EQ(host.PixelAt(178, 90), kBlack);
    EXPECT_EQ(host.PixelAt(150, 90), kWhite);
    // The counterpart of the loop above: moving a UI element does have to trigger a rebuild.
    box.Owner().GetRectTransform()->SetAnchoredPosition({10, 0});
    host.Step();
    EXPECT_GT(host.Renderer().RebuildCount(), rebuilds);
}

TEST_F(World3D, CamerasDrawOnlyTheLayersInTheirMaskInTheirPartOfTheScreen) {
    ProceduralMesh& hidden = AddSquare("Hidden", {0, 0, 0}, 1.0f, Color(1, 0, 0));
    hidden.layer = 3;
    // Read before the second camera exists, so this is the fixture's own camera.
    Camera& main = *Camera::Main();
    // Each layer is one bit of the mask; clearing bit 3 hides layer 3 and keeps the rest.
    main.cullingMask = ~(1u << 3);
    // A second camera on the right half draws layer 3 only, after the first.
    GameObject& eye = host.GetScene().CreateRoot("Side");
    eye.GetTransform().SetLocalPosition({0, 0, -10});
    Camera& side = eye.AddComponent<Camera>();
    side.SetDepth(1.0f);
    side.cullingMask = 1u << 3;
    side.viewportRect = {0.5f, 0.0f, 0.5f, 1.0f};
    host.Step();
    // Without the mask the main camera would draw the square here. The side camera's copy starts
    // only at 240 - 15.6 = 224.4.
    EXPECT_EQ(host.PixelAt(160, 90), kBlack);
    // The side camera's centre is (240, 90); its aspect is 160 / 180, one unit still 15.59 px.
    EXPECT_EQ(host.PixelAt(240, 90), kRed);
    EXPECT_EQ(host.PixelAt(240 + 13, 90 + 13), kRed);
    EXPECT_EQ(host.PixelAt(240 + 18, 90), kBlack);
}

// A 16 x 16 picture in quarters: red, green on top; blue, white below.
std::shared_ptr<Texture> Quarters(SDL_Renderer* renderer) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
    auto* pixels = static_cast<std::uint32_t*>(surface->pixels);
    const std::uint32_t colors[] = {kRed, kGreen, kBlue, kWhite};
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // Integer division picks the quarter: x = 12, y = 3 gives 0 × 2 + 1, green.
            std::uint32_t c = colors[(y / 8) * 2 + x / 8];
            // The pitch is in bytes and may include padding, so the row step in pixels is pitch /
            // 4, not the width. SDL_MapRGBA is needed because RGBA32 fixes the order of bytes in
            // memory, which on a little-endian machine is not the order in the constants.
            pixels[y * (surface->pitch / 4) + x] =
                SDL_MapRGBA(surface->format, c >> 24, (c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF);
        }
    }
    // The surface is only a staging copy and is freed right after; the texture is what the caller
    // keeps. An SDL texture can be drawn only by the renderer that made it, so the host's own
    // renderer must be passed in.
    auto texture = Texture::FromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    return texture;
}

TEST_F(World3D, ASpriteShowsItsPictureUprightAndABillboardTurnsToTheCamera) {
    GameObject& object = host.GetScene().CreateRoot("Sprite");
    auto& sprite = object.AddComponent<Sprite3D>();
    sprite.size = {2, 2};
    sprite.SetTexture(Quarters(host.GetEngine().Device().Renderer()));
    host.Step();
    // Each quarter is 15.59 pixels wide on screen, so 8 pixels from the centre both ways lands
    // near its middle. Four different colours make a flip on either axis show up.
    EXPECT_EQ(host.PixelAt(160 - 8, 90 - 8), kRed);
    EXPECT_EQ(host.PixelAt(160 + 8, 90 - 8), kGreen);
    EXPECT_EQ(host.PixelAt(160 - 8, 90 + 8), kBlue);
    EXPECT_EQ(host.PixelAt(160 + 8, 90 + 8), kWhite);
    EXPECT_EQ(host.PixelAt(160 + 18, 90), kBlack);

    // Seen edge on it is gone; as a billboard it faces the camera again.
    object.GetTransform().SetLocalEulerAngles({0, 90, 0});
    host.Step();
    EXPECT_EQ(host.PixelAt(160 - 8, 90 - 8), kBlack);
    sprite.billboard = true;
    host.Step();
    EXPECT_EQ(host.PixelAt(160 - 8, 90 - 8), kRed);
    EXPECT_EQ(host.PixelAt(160 + 8, 90 + 8), kWhite);
}

TEST_F(World3D, AMissingPictureIsLoggedOnceAndTheItemDrawnInItsColour) {
    // Has to exist before the steps, so that it catches what the first draw logs.
    Velmora::Testing::LogCapture log;
    GameObject& object = host.GetScene().CreateRoot("Lost");
    auto& sprite = object.AddComponent<Sprite3D>();
    sprite.size = {2, 2};
    sprite.color = Color(1, 0, 0);
    sprite.picture = "UI/NoSuchPicture.png";
    // Three frames, so that a message repeated on each draw would raise the counts above 1.
    host.Step(3);
    EXPECT_EQ(host.PixelAt(160, 90), kRed);
    EXPECT_EQ(log.CountContaining("Lost"), 1);
    EXPECT_EQ(log.CountContaining("NoSuchPicture"), 1);
}

TEST_F(World3D, TrianglesBehindTheCameraAreLeftOutAndThoseCrossingItsNearPlaneAreCut) {
    // The square is 10 units behind the camera. Divided by its negative depth it would land
    // mirrored in the picture, 78 pixels to each side of the centre, so the centre pixel shows
    // whether it was dropped.
    AddSquare("Behind", {0, 0, -20}, 5.0f, Color(1, 0, 0));
    host.Step();
    EXPECT_EQ(host.PixelAt(160, 90), kBlack);
    EXPECT_EQ(host.PixelAt(20, 20), kBlack);

    // A floor from behind the camera to z = 10 at y = -2: the part in front shows, down to the
    // bottom of the picture, and its far edge is at 90 + 2 × 90 / (20 tan 30°) = 105.6.
    GameObject& object = host.GetScene().CreateRoot("Floor");
    auto& floor = object.AddComponent<ProceduralMesh>();
    // However the quad is split, both triangles have a corner behind the camera, so dropping such
    // triangles whole would lose the floor. They must be cut at the near plane.
    floor.Edit().AddQuad({-3, -2, -30}, {3, -2, -30}, {3, -2, 10}, {-3, -2, 10}, Color(0, 1, 0));
    host.Step();
    EXPECT_EQ(host.PixelAt(160, 108), kGreen);
    // The bottom row sees the floor about 3.5 units ahead of the camera, well inside the cut part.
    EXPECT_EQ(host.PixelAt(160, 179), kGreen);
    EXPECT_EQ(host.PixelAt(160, 103), kBlack);
}

TEST(LineGeometryTest, TextureModesStretchOnceOrTileByWidth) {
    Scene scene("Lines");
    GameObject& eye = scene.CreateRoot("Camera");
    eye.GetTransform().SetLocalPosition({0, 0, -10});
    Camera& camera = eye.AddComponent<Camera>();
    auto& line = scene.CreateRoot("Line").AddComponent<LineRenderer>();
    line.points = {{0, 0, 0}, {1, 0, 0}, {3, 0, 0}};
    line.width = 0.5f;
    struct Case {
        LineTextureMode mode;
        float u[3];
    };
    // The points are 0, 1 and 3 units along the line. Stretch divides by the total length, giving
    // 0, 1/3 and 1; Tile divides by the width of 0.5, giving 0, 2 and 6.
    const Case cases[] = {{LineTextureMode::Stretch, {0.0f, 1.0f / 3.0f, 1.0f}},
                          {LineTextureMode::Tile, {0.0f, 2.0f, 6.0f}}};
    for (const Case& c : cases) {
        line.textureMode = c.mode;
        const MeshData& mesh = line.Geometry(camera);
        // Two vertices per point make 6, and two triangles for each of the 2 segments make 12
        // indices. The test stops here on a mismatch, before the arrays are indexed.
        ASSERT_EQ(mesh.VertexCount(), 6u);
        ASSERT_EQ(mesh.indices.size(), 12u);
        for (int i = 0; i < 3; ++i) {
            EXPECT_FLOAT_EQ(mesh.uvs[2 * i].x, c.u[i]);
            EXPECT_FLOAT_EQ(mesh.uvs[2 * i + 1].x, c.u[i]);
            // Across the line, half the width each way, facing the camera (along y here).
            EXPECT_NEAR(std::abs(mesh.positions[2 * i].y - mesh.positions[2 * i + 1].y), 0.5f, 1e-5f);
        }
    }
    // A line without length has no direction to widen across, so a single point or coincident
    // points must give no vertices.
    line.points = {{1, 1, 1}};
    EXPECT_EQ(line.Geometry(camera).VertexCount(), 0u);
    line.points = {{1, 1, 1}, {1, 1, 1}};
    EXPECT_EQ(line.Geometry(camera).VertexCount(), 0u);
}

}  // namespace
}  // namespace Platform
