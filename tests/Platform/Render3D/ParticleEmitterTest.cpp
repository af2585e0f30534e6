/*
 * Steps a particle emitter by hand and checks how many particles live, where they are and what
 * geometry they give. The fixture keeps the emitter's object inactive so that a test can set
 * fields first; Start then activates it, which begins the run and fires any burst at time 0. From
 * there Emit adds particles, Run advances time in fixed steps, and Square reads a drawn particle
 * back from the mesh. Tests that run several cases on one emitter deactivate the object and clear
 * the particles before changing fields.
 */
#include "Platform/Render3D/Render3D.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/Transform.h"

#include <gtest/gtest.h>

namespace Platform {
namespace {

// An emitter on a live object that the test steps by hand (Simulate), seen by a camera at
// (0, 0, -10) looking along +z for its geometry.
struct Emitters : ::testing::Test {
    Emitters() {
        GameObject& eye = scene.CreateRoot("Camera");
        eye.GetTransform().SetLocalPosition({0, 0, -10});
        camera = &eye.AddComponent<Camera>();
        object = &scene.CreateRoot("Emitter");
        // Done before the emitter is added, so that it does not start with default values.
        object->SetActive(false);
        emitter = &object->AddComponent<ParticleEmitter>();
        // No emission by itself, no movement and a life far longer than a test runs: a test sees
        // only the particles and effects it asks for.
        emitter->rateOverTime = 0;
        emitter->startSpeed = {0, 0};
        emitter->lifetime = {100, 100};
    }
    // Call it after the fields are set; the emitter acts on them at activation.
    void Start() { object->SetActive(true); }
    void Run(int steps, float dt) {
        for (int i = 0; i < steps; ++i) emitter->Simulate(dt);
    }
    // Centre and half side of the square drawn for particle `index` (back to front).
    std::pair<glm::vec3, float> Square(std::size_t index) {
        const MeshData& mesh = emitter->Geometry(*camera);
        glm::vec3 low = mesh.positions[index * 4];
        glm::vec3 high = mesh.positions[index * 4 + 2];
        return {(low + high) * 0.5f, (high.x - low.x) * 0.5f};
    }

    Scene scene{"Particles"};
    Camera* camera = nullptr;
    GameObject* object = nullptr;
    ParticleEmitter* emitter = nullptr;
};

TEST_F(Emitters, EmissionCountsFromRateBurstsAndThePoolBound) {
    struct Case {
        const char* name;
        float rate;
        std::vector<glm::vec2> bursts;
        int maxParticles;
        float duration;
        bool looping;
        int steps;  // of 0.1 s
        int alive;
    };
    // The run time is steps × 0.1 s. A rate of 2.5 gives 0.25 per step, so 2 after ten steps;
    // rounding each step down would give none. The burst at 0.45 is not yet due at 0.4 but is at
    // 0.5, giving 3 + 4. With a duration of 0.5, eleven steps pass loop starts at 0, 0.5 and 1.0,
    // so 3 × 2 = 6. A burst larger than the pool is cut to fit, and maxParticles itself is capped
    // at MaxPoolSize.
    const Case cases[] = {
        {"rate only", 10.0f, {}, 1000, 5.0f, true, 10, 10},
        {"fractions carry over", 2.5f, {}, 1000, 5.0f, true, 10, 2},
        {"burst at the start", 0.0f, {{0.0f, 7.0f}}, 1000, 5.0f, true, 1, 7},
        {"burst later", 0.0f, {{0.0f, 3.0f}, {0.45f, 4.0f}}, 1000, 5.0f, true, 4, 3},
        {"burst later, reached", 0.0f, {{0.0f, 3.0f}, {0.45f, 4.0f}}, 1000, 5.0f, true, 5, 7},
        {"bursts repeat each loop", 0.0f, {{0.0f, 2.0f}}, 1000, 0.5f, true, 11, 6},
        {"no repeat without looping", 0.0f, {{0.0f, 2.0f}}, 1000, 0.5f, false, 11, 2},
        {"the pool is the bound", 0.0f, {{0.0f, 20.0f}}, 5, 5.0f, true, 1, 5},
        {"the pool has an upper bound", 0.0f, {{0.0f, 20000.0f}}, 1000000, 5.0f, true, 1, ParticleEmitter::MaxPoolSize},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The order matters: stop, drop the particles of the last case, change the fields, then
        // start, so that the burst at time 0 uses the new values.
        object->SetActive(false);
        emitter->Clear();
        emitter->rateOverTime = c.rate;
        emitter->bursts = c.bursts;
        emitter->maxParticles = c.maxParticles;
        emitter->duration = c.duration;
        emitter->looping = c.looping;
        Start();
        Run(c.steps, 0.1f);
        EXPECT_EQ(emitter->AliveCount(), c.alive);
    }
}

TEST_F(Emitters, GravityPullsEachStepAndLifetimeEnds) {
    emitter->gravity = {0, -9.81f, 0};
    // Between two steps, so rounding cannot decide the outcome: alive at 1.0 s, gone at 1.1 s.
    emitter->lifetime = {1.05f, 1.05f};
    Start();
    emitter->Emit(1);
    Run(10, 0.1f);
    // Velocity first, then position, each step: y = g dt² (1 + 2 + … + 10) = -9.81 × 0.01 × 55.
    EXPECT_NEAR(emitter->ParticleAt(0).position.y, -5.3955f, 1e-3f);
    EXPECT_NEAR(emitter->ParticleAt(0).velocity.y, -9.81f, 1e-4f);
    Run(1, 0.1f);
    EXPECT_EQ(emitter->AliveCount(), 0);
}

TEST_F(Emitters, StartSpeedShootsInsideTheCone) {
    emitter->startSpeed = {2, 4};
    emitter->direction = {0, 0, 1};
    emitter->spread = 30.0f;
    Start();
    // Speed and angle are drawn at random, so many particles are checked against the limits rather
    // than one against an exact value.
    emitter->Emit(200);
    for (int i = 0; i < emitter->AliveCount(); ++i) {
        glm::vec3 v = emitter->ParticleAt(i).velocity;
        float speed = glm::length(v);
        EXPECT_GE(speed, 2.0f - 1e-4f);
        EXPECT_LE(speed, 4.0f + 1e-4f);
        // The axis is +z, so v.z / speed is the cosine of the angle to it. An angle of at most 30
        // degrees means a cosine of at least 0.866. The speed is at least 2, so the division is
        // sound.
        EXPECT_GE(v.z / speed, std::cos(glm::radians(30.0f)) - 1e-4f);
    }
}

TEST_F(Emitters, SizeAndColourFollowTheirOverLifeValues) {
    emitter->lifetime = {2, 2};
    emitter->startSize = {4, 4};
    emitter->sizeOverLife = OverLifeCurve({{0.0f, 1.0f}, {1.0f, 0.0f}});
    emitter->colorOverLife = ColorGradient{{0.0f, Color(1, 1, 1, 1)}, {1.0f, Color(1, 0, 0, 0)}};
    Start();
    emitter->Emit(1);
    Run(1, 0.5f);  // a quarter of its life
    auto [centre, half] = Square(0);
    // Start size 4 is the full side, so the half side is 2, scaled by the curve's 0.75 at a
    // quarter of the life.
    EXPECT_NEAR(half, 2.0f * 0.75f, 1e-5f);
    // The first vertex of the first particle. The gradient's values arrive unscaled because the
    // start colour is left at its default. The reference points into the emitter's mesh, so it is
    // read before Geometry is called again.
    const Color& c = emitter->Geometry(*camera).colors[0];
    EXPECT_NEAR(c.g, 0.75f, 1e-5f);
    EXPECT_NEAR(c.a, 0.75f, 1e-5f);
    EXPECT_NEAR(c.r, 1.0f, 1e-5f);
}

TEST_F(Emitters, KeyedCurvesAndFixedGradientsShapeTheParticleOverItsLife) {
    emitter->lifetime = {1, 1};
    emitter->startSize = {2, 2};
    // Grows slowly, then fast (flat tangents: 3t^2 - 2t^3), and turns red halfway.
    emitter->sizeOverLife = DecodeOverLifeCurve(nlohmann::json::parse(R"({"keys": [[0, 0], [1, 1]]})"));
    emitter->colorOverLife = ColorGradient({{0.0f, Color(1, 1, 1, 1)}, {0.5f, Color(1, 0, 0, 1)}}, GradientMode::Fixed);
    Start();
    emitter->Emit(1);
    // With a start size of 2 the half side equals the curve's value: at 0.75 it is 3 × 0.5625 - 2
    // × 0.421875 = 0.84375. Green falls from 1 to 0 at the key itself, with no blend before it.
    const struct {
        float life;
        float half;
        float green;
    } rows[] = {{0.25f, 0.15625f, 1.0f}, {0.5f, 0.5f, 0.0f}, {0.75f, 0.84375f, 0.0f}};
    float at = 0.0f;
    for (const auto& row : rows) {
        // One step covers the gap since the last row. Steps of 0.25 are exact in binary, so the
        // age is exactly 0.5 where the fixed gradient switches.
        Run(1, row.life - at);
        at = row.life;
        EXPECT_NEAR(Square(0).second, row.half, 1e-4f) << "life " << row.life;
        EXPECT_FLOAT_EQ(emitter->Geometry(*camera).colors[0].g, row.green) << "life " << row.life;
    }
}

TEST_F(Emitters, WorldSpaceParticlesStayWhereShotAndLocalOnesMoveWithTheObject) {
    for (SimulationSpace space : {SimulationSpace::World, SimulationSpace::Local}) {
        SCOPED_TRACE(space == SimulationSpace::World ? "world" : "local");
        object->SetActive(false);
        emitter->Clear();
        emitter->simulationSpace = space;
        object->GetTransform().SetLocalPosition({1, 0, 0});
        Start();
        // Emitted while the object is at x = 1; the move to 3 follows without a simulation step,
        // so only the choice of space can shift the square.
        emitter->Emit(1);
        object->GetTransform().SetLocalPosition({3, 0, 0});
        EXPECT_NEAR(Square(0).first.x, space == SimulationSpace::World ? 1.0f : 3.0f, 1e-5f);
    }
}

TEST_F(Emitters, ParticlesAreDrawnBackToFront) {
    // World space keeps each particle where it was emitted. In local space all three would follow
    // the object to its last position.
    emitter->simulationSpace = SimulationSpace::World;
    Start();
    for (float z : {2.0f, 9.0f, 5.0f}) {
        object->GetTransform().SetLocalPosition({0, 0, z});
        emitter->Emit(1);
    }
    // The camera is at z = -10, so the distances are 12, 19 and 15 in order of emission, and the
    // farthest must come first in the mesh.
    EXPECT_FLOAT_EQ(Square(0).first.z, 9.0f);
    EXPECT_FLOAT_EQ(Square(1).first.z, 5.0f);
    EXPECT_FLOAT_EQ(Square(2).first.z, 2.0f);
}

TEST_F(Emitters, TheSameSeedGivesTheSameParticles) {
    emitter->startSpeed = {1, 5};
    emitter->spread = 180.0f;
    emitter->seed = 42;
    Start();
    emitter->Emit(3);
    // Copied by value, as the particle is cleared below. The third particle matches only if the
    // random draws for the first two matched as well.
    glm::vec3 first = emitter->ParticleAt(2).velocity;
    object->SetActive(false);
    emitter->Clear();
    // Starting again must also restart the random sequence from the seed; otherwise the second run
    // would carry on where the first stopped.
    Start();
    emitter->Emit(3);
    EXPECT_EQ(emitter->ParticleAt(2).velocity, first);
}

TEST_F(Emitters, ShownAgainItStartsAfreshWithItsBurst) {
    emitter->bursts = {{0.0f, 4.0f}};
    Start();
    emitter->Emit(3);
    // The burst fires on activation, before any simulation step: 4 from it and 3 from Emit.
    ASSERT_EQ(emitter->AliveCount(), 7);
    object->SetActive(false);
    object->SetActive(true);
    // The earlier 7 are dropped without a call to Clear, and the burst fires anew.
    EXPECT_EQ(emitter->AliveCount(), 4);
}

}  // namespace
}  // namespace Platform
