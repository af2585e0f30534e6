/*
 * Builds a 3D scene with sprites, bands, a link line and particle emitters under a UI layer, and
 * checks that its frames allocate no memory once it has run for a while. A component changes the
 * sprites, bands and line in every Update, so the frames measured are busy ones and not repeats of
 * a still scene. The order matters: build, warm up, make sure something is drawn, then count.
 */
#include "Platform/Headless/HeadlessHost.h"
#include "Platform/Render/Image.h"
#include "Platform/Render3D/Render3D.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Testing/UiBuilder.h"
#include "support/CountingAllocator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace Platform {
namespace {

// Every frame, what a play scene does to its 3D items: quads slide down their lanes, long-note
// bands are rewritten, a link line gets new points; the emitters shoot and age by themselves.
class Busy final : public Component {
public:
    // Not owned: the components belong to the scene's objects, and the test fills these in before
    // the first Step, as Update uses line without a check.
    std::vector<Sprite3D*> sprites;
    std::vector<ProceduralMesh*> bands;
    LineRenderer* line = nullptr;

protected:
    void Update() override {
        ++frame_;
        for (std::size_t i = 0; i < sprites.size(); ++i) {
            // Sprites move 0.2 units a frame and start over after 60 units, or 300 frames. The
            // offset of 7 frames for each index spreads them out: in frame 1, sprite 1 has gone
            // 1.6 units and stands at z 58.4.
            float z = std::fmod(static_cast<float>(frame_ + i * 7) * 0.2f, 60.0f);
            sprites[i]->GetTransform().SetLocalPosition({static_cast<float>(i % 6) - 2.5f, 0.0f, 60.0f - z});
        }
        for (std::size_t b = 0; b < bands.size(); ++b) {
            // The triangle indices below start from 0 in each frame, so this relies on Edit
            // handing over a mesh without the last frame's vertices.
            MeshData& mesh = bands[b]->Edit();
            float x = static_cast<float>(b % 6) - 2.5f;
            for (int s = 0; s <= 10; ++s) {
                float z = static_cast<float>(s) * 2.0f + std::sin(static_cast<float>(frame_ + s) * 0.1f);
                mesh.AddVertex({x - 0.3f, 0.0f, z}, {0.0f, 0.0f}, Color(1, 1, 1, 0.5f));
                mesh.AddVertex({x + 0.3f, 0.0f, z}, {1.0f, 0.0f}, Color(1, 1, 1, 0.5f));
                if (s > 0) {
                    // Each step adds a left vertex with an even index and a right one with an odd
                    // index. At s = 1, a is 0 and the two triangles 0, 2, 3 and 0, 3, 1 join the
                    // first pair to the second. A band has 22 vertices and 20 triangles.
                    auto a = static_cast<std::uint32_t>(2 * (s - 1));
                    mesh.AddTriangle(a, a + 2, a + 3);
                    mesh.AddTriangle(a, a + 3, a + 1);
                }
            }
        }
        float wave = std::sin(static_cast<float>(frame_) * 0.05f);
        points_[0] = {-2.5f, 0.2f, 10.0f + wave};
        points_[1] = {0.0f, 0.2f, 14.0f};
        points_[2] = {2.5f, 0.2f, 10.0f - wave};
        // The points sit in a member array and are passed by pointer and count, so that the test's
        // own code allocates nothing in the frames being measured.
        line->SetPoints(points_, 3);
    }

private:
    std::size_t frame_ = 0;
    glm::vec3 points_[3];
};

TEST(Steady3DFrame, AllocatesNothingOnceWarm) {
    HeadlessHost host(PixelSize{640, 360});
    Scene& scene = host.GetScene();
    GameObject& eye = scene.CreateRoot("Camera");
    eye.GetTransform().SetLocalPosition({0, 6, -8});
    eye.GetTransform().SetLocalEulerAngles({30, 0, 0});
    eye.AddComponent<Camera>();
    // A UI layer over it, kept, repainted each frame.
    GameObject& canvas = UiBuilder::AddCanvas(scene, "Canvas");
    UiBuilder::AddBox(canvas, "Bar", 0, 0, 640, 40, Color(0, 0, 0, 0.5f));

    GameObject& root = scene.CreateRoot("Highway");
    Busy& busy = root.AddComponent<Busy>();
    for (int i = 0; i < 60; ++i) {
        auto& sprite = root.CreateChild("Note").AddComponent<Sprite3D>();
        sprite.size = {0.8f, 0.3f};
        sprite.billboard = i % 2 == 0;
        busy.sprites.push_back(&sprite);
    }
    for (int i = 0; i < 8; ++i) busy.bands.push_back(&root.CreateChild("Band").AddComponent<ProceduralMesh>());
    busy.line = &root.CreateChild("Link").AddComponent<LineRenderer>();
    busy.line->widthCurve = OverLifeCurve({{0.0f, 1.0f}, {0.5f, 2.0f}, {1.0f, 0.5f}});
    busy.line->colorGradient =
        ColorGradient{{0.0f, Color(1, 1, 1, 1)}, {0.6f, Color(0, 1, 1, 0.5f)}, {1.0f, Color::Clear()}};
    for (int i = 0; i < 4; ++i) {
        GameObject& object = root.CreateChild("Effect");
        object.GetTransform().SetLocalPosition({static_cast<float>(i) - 1.5f, 0, 0});
        auto& emitter = object.AddComponent<ParticleEmitter>();
        emitter.maxParticles = 64;
        emitter.rateOverTime = 40;
        emitter.duration = 0.5f;
        emitter.bursts = {{0.0f, 10.0f}};
        emitter.lifetime = {0.3f, 0.6f};
        emitter.gravity = {0, -5, 0};
        // Together with the gradient mode chosen below by i < 2, the four emitters cover each
        // pairing of World or Local with Blend or Fixed.
        emitter.simulationSpace = i % 2 == 0 ? SimulationSpace::World : SimulationSpace::Local;
        // Over-life values as designers write them: a weighted keyed curve and a gradient.
        emitter.sizeOverLife = AnimationCurve(
            {Keyframe{.time = 0, .value = 0.2f, .outTangent = 5, .outWeight = 0.6f, .weighted = KeyWeight::Out},
             Keyframe{.time = 0.3f, .value = 1}, Keyframe{.time = 1, .value = 0}});
        emitter.colorOverLife =
            ColorGradient({{0.0f, Color::White()}, {0.5f, Color(1, 0.8f, 0.3f, 0.8f)}, {1.0f, Color(1, 0.2f, 0.6f, 0)}},
                          i < 2 ? GradientMode::Blend : GradientMode::Fixed);
    }
    // Buffers may grow during these frames; only what is allocated later counts.
    host.Step(120);
    // An empty view would allocate nothing either, so the result below means something only if
    // triangles were drawn.
    ASSERT_GT(host.GetEngine().Scene3D().LastTriangles(), 100);
    int rebuilds = host.Renderer().RebuildCount();
    // 300 frames are one full run of the lanes, so each sprite also jumps back to the far end once
    // while allocations are counted.
    EXPECT_EQ(Velmora::Testing::AllocationsDuring([&] { host.Step(300); }), 0u);
    // The canvas did not change, so its layer must have been reused and not rebuilt.
    EXPECT_EQ(host.Renderer().RebuildCount(), rebuilds);
}

}  // namespace
}  // namespace Platform
