#pragma once

#include "Foundation/Reactive/EventStream.h"
#include "Platform/Render3D/OverLife.h"
#include "Platform/Render3D/Renderer3D.h"

#include <cstdint>

namespace Platform {

enum class SimulationSpace { Local = 0, World = 1 };

// Particles shot from the object's position in a cone around `direction` (half angle
// `spread` degrees; 180 is every way), each drawn as a square turned to the camera. Emission:
// `rateOverTime` a second while playing plus `bursts` ([time, count] from the start of each
// cycle of `duration` seconds), and Emit(n) at any time. Start values are picked evenly
// between the two ends of each range; size and colour then follow their over-life curve and
// gradient (OverLife.h).
// Particles live in a pool of maxParticles made once (at most MaxPoolSize); when it is full a
// new particle is dropped. World-space particles stay where they were shot when the object
// moves; local-space ones move with it. The simulation runs on frame time in Update. Each
// time it is enabled it starts empty (and plays, with playOnAwake), so pooled effects restart.
class ParticleEmitter : public Reflected<ParticleEmitter, Renderer3D> {
public:
    static constexpr std::string_view TypeName = "ParticleEmitter";
    static void DescribeFields(FieldTable<ParticleEmitter>& table);
    static constexpr int MaxPoolSize = 10000;

    struct Particle {
        glm::vec3 position{0.0f};
        glm::vec3 velocity{0.0f};
        float age = 0.0f;
        float lifetime = 1.0f;
        float size = 1.0f;
        Color color;
    };

    void Play();
    // No more emission; the particles alive run out.
    void Stop();
    // Removes every particle at once.
    void Clear();
    void Emit(int count);
    void Simulate(float deltaTime);
    bool IsPlaying() const { return playing_; }
    int AliveCount() const { return alive_; }
    const Particle& ParticleAt(int index) const { return pool_[static_cast<std::size_t>(index)]; }
    // Once whenever the emitter has stopped playing and its last particle died.
    Foundation::IObservable<Foundation::Unit>& Stopped() { return stopped_; }

    const MeshData& Geometry(const Camera& camera) override;
    glm::mat4 GeometryToWorld() const override { return glm::mat4(1.0f); }
    glm::uvec2 GeometryCapacity() const override { return mesh_.Capacity(); }

    int maxParticles = 1000;
    bool playOnAwake = true;
    bool looping = true;
    float duration = 5.0f;
    float rateOverTime = 10.0f;
    std::vector<glm::vec2> bursts;
    glm::vec2 lifetime{1.0f, 1.0f};
    glm::vec2 startSpeed{5.0f, 5.0f};
    glm::vec2 startSize{1.0f, 1.0f};
    Color startColor = Color::White();
    Color startColor2 = Color::White();
    // Of the particle's life, 0..1: multiplies its start size and colour.
    AnimationCurve sizeOverLife = AnimationCurve::Constant(1.0f);
    ColorGradient colorOverLife{Color::White()};
    glm::vec3 gravity{0.0f};
    SimulationSpace simulationSpace = SimulationSpace::Local;
    glm::vec3 direction{0.0f, 1.0f, 0.0f};
    float spread = 25.0f;
    std::uint32_t seed = 1;

protected:
    void OnEnable() override;
    void Update() override;

private:
    void EnsurePool();
    float Random();
    float Between(glm::vec2 range) { return range.x + (range.y - range.x) * Random(); }
    void Spawn();
    void EmitDue(float from, float to);

    std::vector<Particle> pool_;  // alive ones first
    std::vector<std::uint32_t> order_;
    std::vector<float> depths_;
    MeshData mesh_;
    int alive_ = 0;
    bool playing_ = false;
    bool announcedStop_ = true;
    float cycleTime_ = 0.0f;
    float rateCarry_ = 0.0f;
    std::uint32_t random_ = 1;
    Foundation::EventStream<Foundation::Unit> stopped_;
};

}  // namespace Platform
