/*
 * Builds a headless engine with moving sprites, rewritten meshes and particle emitters, and
 * advances them in fixed steps of 1/60 second. The constructor keeps raw pointers to the
 * components it adds; Update moves them by a common frame counter, and Frame runs Update, then
 * builds the 3D scene and submits it to the renderer. SharedHighway hands out one instance that
 * has already run 120 frames, so its users also share its counter and particles. Measure wraps a
 * benchmark's loop in allocation counting.
 */
#pragma once

// The busy play scene's 3D part and the measuring loop, shared by the frame benchmarks.
#include "Platform/Core/Engine.h"
#include "Platform/Render/Image.h"
#include "Platform/Render3D/Render3D.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Testing/UiBuilder.h"

#include "support/CountingAllocator.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

namespace BenchScene {

using namespace Platform;

constexpr int kLanes = 6;
constexpr int kSprites = 300;
constexpr int kBands = 40;
constexpr int kEmitters = 20;
constexpr int kBandSegments = 16;

// A busy play scene's 3D part on a 1280 x 720 headless picture: a camera tilted 30 degrees over
// six lanes, 300 note quads sliding towards it, 40 long-note bands rewritten every frame, 20
// hit effects shooting particles, and a UI bar over it all.
struct Highway {
    // The video driver is set before the engine starts, and with overwrite 0, so a driver already
    // chosen in the environment wins.
    Highway() {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
        EngineOptions options;
        options.size = {1280, 720};
        engine = Engine::CreateHeadless(options);
        Scene& scene = engine->Scenes().CreateScene("Bench");
        GameObject& eye = scene.CreateRoot("Camera");
        eye.GetTransform().SetLocalPosition({0, 6, -8});
        eye.GetTransform().SetLocalEulerAngles({30, 0, 0});
        eye.AddComponent<Camera>().farClipPlane = 200.0f;
        GameObject& canvas = UiBuilder::AddCanvas(scene, "Canvas");
        UiBuilder::AddBox(canvas, "Bar", 0, 0, 1280, 60, Color(0, 0, 0, 0.6f));

        GameObject& root = scene.CreateRoot("Highway");
        for (int i = 0; i < kSprites; ++i) {
            auto& sprite = root.CreateChild("Note").AddComponent<Sprite3D>();
            sprite.size = {0.9f, 0.35f};
            // Green climbs from 0.4 to 0.998 at i = 299, staying below 1.
            sprite.color = Color(1.0f, 0.4f + 0.002f * static_cast<float>(i), 0.6f, 0.9f);
            sprite.billboard = i % 3 == 0;
            sprites.push_back(&sprite);
        }
        for (int i = 0; i < kBands; ++i) {
            auto& band = root.CreateChild("Band").AddComponent<ProceduralMesh>();
            band.color = Color(0.4f, 1.0f, 0.8f, 0.5f);
            bands.push_back(&band);
        }
        for (int i = 0; i < kEmitters; ++i) {
            GameObject& object = root.CreateChild("Effect");
            // Lane centres lie one unit apart from -2.5 to 2.5, matching the notes and bands in
            // Update.
            object.GetTransform().SetLocalPosition({static_cast<float>(i % kLanes) - 2.5f, 0, 0});
            auto& emitter = object.AddComponent<ParticleEmitter>();
            emitter.maxParticles = 100;
            emitter.rateOverTime = 60;
            emitter.duration = 0.5f;
            emitter.bursts = {{0.0f, 20.0f}};
            emitter.lifetime = {0.4f, 0.8f};
            emitter.startSpeed = {2, 5};
            emitter.startSize = {0.1f, 0.3f};
            emitter.gravity = {0, -6, 0};
            emitter.sizeOverLife = OverLifeCurve({{0.0f, 1.0f}, {1.0f, 0.2f}});
            emitter.colorOverLife = ColorGradient{{0.0f, Color(1, 1, 1, 1)}, {1.0f, Color(1, 0.8f, 0.2f, 0)}};
            // Half of the emitters use each simulation space, so both are part of the measured
            // work.
            emitter.simulationSpace = i % 2 == 0 ? SimulationSpace::World : SimulationSpace::Local;
            emitters.push_back(&emitter);
        }
        // Two simulated seconds, well past the longest particle lifetime of 0.8, so that measuring
        // does not begin with empty effects. It has to come after all three lists are filled.
        for (int i = 0; i < 120; ++i) Frame();
    }

    // The game's per-frame work on the scene: notes move, bands are rewritten, effects age.
    // Inside the engine's frame the emitters run on their own (Update), so not again here.
    void Update(bool simulateEffects = true) {
        ++frame;
        for (std::size_t i = 0; i < sprites.size(); ++i) {
            // Each note moves 0.25 a frame and starts again at the far end after 360 frames. In
            // frame 1, note 1 has (1 + 3) * 0.25 = 1 behind it and lies at 89.
            float z = std::fmod(static_cast<float>(frame + i * 3) * 0.25f, 90.0f);
            sprites[i]->GetTransform().SetLocalPosition({static_cast<float>(i % kLanes) - 2.5f, 0.02f, 90.0f - z});
        }
        for (std::size_t b = 0; b < bands.size(); ++b) {
            // The triangle indices below count from 0, so the mesh must hold no vertices at this
            // point.
            MeshData& mesh = bands[b]->Edit();
            float x = static_cast<float>(b % kLanes) - 2.5f;
            float start = std::fmod(static_cast<float>(frame + b * 11) * 0.25f, 90.0f);
            for (int s = 0; s <= kBandSegments; ++s) {
                // Rows go away from the camera, 0.6 apart, so a band is 16 * 0.6 = 9.6 long.
                float z = 90.0f - start + static_cast<float>(s) * 0.6f;
                float bend = 0.2f * std::sin(static_cast<float>(s + b) * 0.4f);
                mesh.AddVertex({x - 0.35f + bend, 0.01f, z}, {0.0f, static_cast<float>(s) / kBandSegments},
                               Color::White());
                mesh.AddVertex({x + 0.35f + bend, 0.01f, z}, {1.0f, static_cast<float>(s) / kBandSegments},
                               Color::White());
                if (s > 0) {
                    // Row s holds vertices 2s (left) and 2s + 1 (right), and a is the left one of
                    // the row before. For s = 1 the triangles are 0, 2, 3 and 0, 3, 1; row 0 has
                    // no row before it to join.
                    auto a = static_cast<std::uint32_t>(2 * (s - 1));
                    mesh.AddTriangle(a, a + 2, a + 3);
                    mesh.AddTriangle(a, a + 3, a + 1);
                }
            }
        }
        if (!simulateEffects) return;
        for (ParticleEmitter* emitter : emitters) emitter->Simulate(1.0f / 60.0f);
    }
    // Update comes before Build so that the picture shows this frame's positions, and the clear
    // comes before Submit so that it does not wipe the drawing.
    void Frame() {
        Update();
        engine->Scene3D().Build(1280, 720);
        SDL_Renderer* renderer = engine->Device().Renderer();
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        engine->Scene3D().Submit(renderer);
    }

    // The pointers below lead into this engine's scene and must not be used once it is gone.
    std::unique_ptr<Engine> engine;
    std::vector<Sprite3D*> sprites;
    std::vector<ProceduralMesh*> bands;
    std::vector<ParticleEmitter*> emitters;
    std::size_t frame = 0;
};

// The first call pays for the setup and the 120 frames, so make it before the timed loop.
inline Highway& SharedHighway() {
    static Highway highway;
    return highway;
}

// Runs the benchmark's loop and reports the heap allocations it made per iteration.
template <class Work>
void Measure(benchmark::State& state, Work&& work) {
    Velmora::Testing::StartCountingAllocations();
    for (auto _ : state) work();
    // Counting stops before the counter is stored, as adding to that map may itself allocate. With
    // 600 allocations in 200 iterations it reports 3.
    std::size_t allocations = Velmora::Testing::StopCountingAllocations();
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}

}  // namespace BenchScene
