/*
 * Simulates a pool of particles and turns the living ones into squares that face the camera.
 * Update feeds frame time to Simulate, which ages and moves what is alive, then has EmitDue work
 * out which bursts and how much of the rate have fallen due; these go through Emit to Spawn, which
 * fills the next free slot. Slots 0 to alive_ - 1 hold the living, an arrangement that Spawn,
 * Simulate, Clear and Geometry share. Geometry reads the particles without changing them, so
 * several cameras can draw the same state.
 */
#include "Platform/Render3D/ParticleEmitter.h"

#include "Platform/Render/ColorField.h"
#include "Platform/Render3D/Camera.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/UI/UITime.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace Platform {

void ParticleEmitter::DescribeFields(FieldTable<ParticleEmitter>& t) {
    t.Field("maxParticles", &ParticleEmitter::maxParticles);
    t.Field("playOnAwake", &ParticleEmitter::playOnAwake);
    t.Field("looping", &ParticleEmitter::looping);
    t.Field("duration", &ParticleEmitter::duration);
    t.Field("rateOverTime", &ParticleEmitter::rateOverTime);
    t.Field("bursts", &ParticleEmitter::bursts);
    t.Field("lifetime", &ParticleEmitter::lifetime);
    t.Field("startSpeed", &ParticleEmitter::startSpeed);
    t.Field("startSize", &ParticleEmitter::startSize);
    t.Field("startColor", &ParticleEmitter::startColor);
    t.Field("startColor2", &ParticleEmitter::startColor2);
    t.Field("sizeOverLife", &ParticleEmitter::sizeOverLife, &DecodeOverLifeCurve);
    t.Field("colorOverLife", &ParticleEmitter::colorOverLife, &ColorGradient::Decode);
    t.Field("gravity", &ParticleEmitter::gravity);
    t.Field("simulationSpace", &ParticleEmitter::simulationSpace,
            EnumDecoder<SimulationSpace>({{"Local", SimulationSpace::Local}, {"World", SimulationSpace::World}}));
    t.Field("direction", &ParticleEmitter::direction);
    t.Field("spread", &ParticleEmitter::spread);
    t.Field("seed", &ParticleEmitter::seed);
}

// Called from OnEnable, Play and Emit, so a changed maxParticles takes effect at the next of
// these. The scratch lists get their room here too, so that Geometry need not grow them.
void ParticleEmitter::EnsurePool() {
    auto size = static_cast<std::size_t>(std::clamp(maxParticles, 1, MaxPoolSize));
    if (pool_.size() == size) return;
    pool_.resize(size);
    order_.reserve(size);
    depths_.resize(size);
    // Shrinking cuts off the tail, so the count has to follow: 80 alive in a pool cut to 50 leaves
    // the first 50.
    alive_ = std::min(alive_, static_cast<int>(size));
    // Four corners and six indices a particle.
    mesh_.positions.reserve(size * 4);
    mesh_.uvs.reserve(size * 4);
    mesh_.colors.reserve(size * 4);
    mesh_.indices.reserve(size * 6);
}

void ParticleEmitter::OnEnable() {
    Renderer3D::OnEnable();
    // Xorshift maps zero to zero, so a zero state would return 0 for ever.
    random_ = seed == 0 ? 1u : seed;
    EnsurePool();
    // An effect taken from a pool and shown again starts afresh, not with what it had left.
    alive_ = 0;
    // Keeps an emitter that waits for Play from announcing a stop before it has run.
    announcedStop_ = true;
    if (playOnAwake) Play();
}

void ParticleEmitter::Update() {
    Simulate(UITime::DeltaTime());
}

void ParticleEmitter::Play() {
    EnsurePool();
    playing_ = true;
    announcedStop_ = false;
    cycleTime_ = 0.0f;
    rateCarry_ = 0.0f;
    // The range from -1 to 0 catches bursts timed at 0, which Simulate's ranges, open at their
    // start, would miss.
    EmitDue(-1.0f, 0.0f);
}

void ParticleEmitter::Stop() {
    playing_ = false;
}

void ParticleEmitter::Clear() {
    alive_ = 0;
}

void ParticleEmitter::Emit(int count) {
    EnsurePool();
    // Lets Simulate announce a stop for particles emitted without Play as well.
    announcedStop_ = false;
    for (int i = 0; i < count; ++i) Spawn();
}

float ParticleEmitter::Random() {
    // xorshift32: cheap, and the same sequence for the same seed.
    random_ ^= random_ << 13;
    random_ ^= random_ >> 17;
    random_ ^= random_ << 5;
    // The top 24 bits fit a float exactly, so the result runs from 0 up to, but not including, 1.
    return static_cast<float>(random_ >> 8) / static_cast<float>(1u << 24);
}

// The order of the Random draws is part of the effect: moving one changes what a given seed
// produces.
void ParticleEmitter::Spawn() {
    if (alive_ >= static_cast<int>(pool_.size())) return;
    Particle& p = pool_[static_cast<std::size_t>(alive_++)];
    // A direction in the cone: cos of the angle off the axis evenly spread, any turn about it.
    float cosMax = std::cos(glm::radians(std::clamp(spread, 0.0f, 180.0f)));
    // Even steps in the cosine cover the cone evenly, where even steps in the angle would crowd
    // the axis. With spread 25, cosMax is about 0.906; a draw of 0.5 gives 0.953, about 17.6
    // degrees off the axis.
    float cosAngle = 1.0f - Random() * (1.0f - cosMax);
    float sinAngle = std::sqrt(std::max(0.0f, 1.0f - cosAngle * cosAngle));
    float turn = Random() * glm::two_pi<float>();
    glm::vec3 axis = glm::length(direction) > 1e-6f ? glm::normalize(direction) : glm::vec3(0.0f, 1.0f, 0.0f);
    // The helper must not be parallel to the axis, or the cross product would be zero and could
    // not be normalised; a nearly vertical axis takes x instead.
    glm::vec3 helper = std::abs(axis.y) < 0.99f ? glm::vec3(0.0f, 1.0f, 0.0f) : glm::vec3(1.0f, 0.0f, 0.0f);
    glm::vec3 u = glm::normalize(glm::cross(axis, helper));
    glm::vec3 v = glm::cross(axis, u);
    glm::vec3 shot = axis * cosAngle + (u * std::cos(turn) + v * std::sin(turn)) * sinAngle;
    p.velocity = shot * Between(startSpeed);
    p.position = glm::vec3(0.0f);
    if (simulationSpace == SimulationSpace::World) {
        // World-space particles take the object's position and rotation once, here; local ones are
        // placed by Geometry at drawing time.
        const Transform& t = GetTransform();
        p.position = t.Position();
        p.velocity = t.Rotation() * p.velocity;
    }
    p.age = 0.0f;
    // Geometry divides age by lifetime, so zero is kept out.
    p.lifetime = std::max(Between(lifetime), 1e-4f);
    p.size = Between(startSize);
    // One draw shared by the four channels keeps the colour on the straight line between the two
    // ends.
    float mix = Random();
    p.color = {startColor.r + (startColor2.r - startColor.r) * mix, startColor.g + (startColor2.g - startColor.g) * mix,
               startColor.b + (startColor2.b - startColor.b) * mix,
               startColor.a + (startColor2.a - startColor.a) * mix};
}

// Bursts whose time lies in (from, to], and the rate's share of the time between.
void ParticleEmitter::EmitDue(float from, float to) {
    for (const glm::vec2& burst : bursts) {
        if (burst.x > from && burst.x <= to) Emit(static_cast<int>(burst.y));
    }
    if (from < 0.0f) return;
    // Fractions carry over: at 10 a second and frames of 0.016 s, each adds 0.16, and the seventh
    // reaches 1.12, emits one and keeps 0.12.
    rateCarry_ += std::max(rateOverTime, 0.0f) * (to - from);
    int due = static_cast<int>(rateCarry_);
    rateCarry_ -= static_cast<float>(due);
    Emit(due);
}

void ParticleEmitter::Simulate(float deltaTime) {
    if (deltaTime < 0.0f) deltaTime = 0.0f;
    glm::vec3 pull = gravity;
    // Gravity is given in world axes, while local velocities turn with the object.
    if (simulationSpace == SimulationSpace::Local) pull = glm::inverse(GetTransform().Rotation()) * gravity;
    // Age and move; the dead swap places with the last alive so alive ones stay in front.
    for (int i = 0; i < alive_;) {
        Particle& p = pool_[static_cast<std::size_t>(i)];
        p.age += deltaTime;
        if (p.age >= p.lifetime) {
            // The index stays put, because the particle moved into this slot has not been aged
            // yet.
            p = pool_[static_cast<std::size_t>(--alive_)];
            continue;
        }
        p.velocity += pull * deltaTime;
        p.position += p.velocity * deltaTime;
        ++i;
    }
    if (playing_) {
        float period = std::max(duration, 1e-3f);
        float from = cycleTime_;
        float to = cycleTime_ + deltaTime;
        // With duration 5, the clock at 4.9 and a step of 0.2, this emits for (4.9, 5], wraps to
        // 0.1 and fires the bursts at 0; the call after the loop covers (0, 0.1]. A step spanning
        // several cycles goes round once for each.
        while (playing_ && to >= period) {
            EmitDue(from, period);
            if (!looping) {
                playing_ = false;
                break;
            }
            to -= period;
            from = 0.0f;
            EmitDue(-1.0f, 0.0f);
        }
        if (playing_) {
            EmitDue(from, to);
            cycleTime_ = to;
        }
    }
    if (!playing_ && alive_ == 0 && !announcedStop_) {
        // Set before the call, so that a handler which calls Play or Emit can arm the next
        // announcement.
        announcedStop_ = true;
        stopped_.OnNext();
    }
}

const MeshData& ParticleEmitter::Geometry(const Camera& camera) {
    mesh_.Clear();
    if (alive_ == 0) return mesh_;
    const Transform& eye = camera.GetTransform();
    glm::quat facing = eye.Rotation();
    glm::vec3 right = facing * glm::vec3(1.0f, 0.0f, 0.0f);
    glm::vec3 up = facing * glm::vec3(0.0f, 1.0f, 0.0f);
    glm::vec3 forward = facing * glm::vec3(0.0f, 0.0f, 1.0f);
    glm::vec3 eyePosition = eye.Position();
    bool local = simulationSpace == SimulationSpace::Local;
    glm::mat4 toWorld = local ? GetTransform().LocalToWorld() : glm::mat4(1.0f);
    order_.resize(static_cast<std::size_t>(alive_));
    for (int i = 0; i < alive_; ++i) {
        glm::vec3 at = pool_[static_cast<std::size_t>(i)].position;
        if (local) at = glm::vec3(toWorld * glm::vec4(at, 1.0f));
        depths_[static_cast<std::size_t>(i)] = glm::dot(at - eyePosition, forward);
        order_[static_cast<std::size_t>(i)] = static_cast<std::uint32_t>(i);
    }
    // Far ones first, so nearer ones are blended over them.
    std::sort(order_.begin(), order_.end(),
              [this](std::uint32_t a, std::uint32_t b) { return depths_[a] > depths_[b]; });
    for (std::uint32_t index : order_) {
        const Particle& p = pool_[index];
        float life = p.age / p.lifetime;
        // The object's scale changes where local particles lie, not how large they are drawn.
        float half = 0.5f * p.size * sizeOverLife.Evaluate(life);
        Color c = p.color * colorOverLife.Evaluate(life);
        glm::vec3 at = local ? glm::vec3(toWorld * glm::vec4(p.position, 1.0f)) : p.position;
        glm::vec3 r = right * half;
        glm::vec3 u = up * half;
        mesh_.AddQuad(at - r - u, at + r - u, at + r + u, at - r + u, c);
    }
    return mesh_;
}

}  // namespace Platform
