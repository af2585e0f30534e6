/*
 * Runs a fixed pool of sparks from burst to fade. Emit(count) writes new sparks at a ring cursor,
 * Update ages and moves them by the UI time step, and the drawing Emit turns each live one into a
 * filled diamond. Positions and velocities stay in canvas units about the rectangle's centre, so
 * the canvas scale and the flip of y are applied only when drawing.
 */
#include "Velmora.Presentation/Play/Hud/HudParticles.h"

#include <algorithm>
#include <cmath>

#include "Platform/Render/UIVersion.h"
#include "Platform/UI/UITime.h"

namespace Velmora::Presentation {

void HudParticles::DescribeFields(Platform::FieldTable<HudParticles>& t) {
    t.Field("lifetime", &HudParticles::lifetime);
    t.Field("speed", &HudParticles::speed);
    t.Field("size", &HudParticles::size);
    t.Field("direction", &HudParticles::direction);
    t.Field("spread", &HudParticles::spread);
    t.Field("gravity", &HudParticles::gravity);
    t.Field("widthSpread", &HudParticles::widthSpread);
}

float HudParticles::Random() {
    // A linear congruential step, wrapping modulo 2^32. The top 24 bits fit a float exactly, so
    // the result stays in [0, 1) and cannot round up to 1.
    seed_ = seed_ * 1664525U + 1013904223U;
    return static_cast<float>(seed_ >> 8) / static_cast<float>(1U << 24);
}

void HudParticles::Emit(int count) {
    constexpr float kDegrees = 3.14159265f / 180.0f;
    for (int i = 0; i < count; ++i) {
        Spark& spark = sparks_[static_cast<std::size_t>(next_)];
        // The cursor does not look for free slots: from slot 0, a burst of 70 puts its last six
        // sparks over its first six.
        next_ = (next_ + 1) % PoolSize;
        // With direction 90 and spread 180, a draw of 0.75 gives 90 + 0.5 * 180 = 180 degrees,
        // straight left.
        const float angle = (direction + (Random() * 2.0f - 1.0f) * spread) * kDegrees;
        const float velocity = speed.x + (speed.y - speed.x) * Random();
        spark.position = {(Random() - 0.5f) * widthSpread, 0.0f};
        spark.velocity = {std::cos(angle) * velocity, std::sin(angle) * velocity};
        spark.size = size.x + (size.y - size.x) * Random();
        spark.age = 0.0f;
        spark.alive = true;
    }
    emitted_ += count;
    if (count > 0) Platform::UIVersion::Bump(Owner());
}

void HudParticles::Simulate(float deltaTime) {
    bool any = false;
    for (Spark& spark : sparks_) {
        if (!spark.alive) continue;
        spark.age += deltaTime;
        if (spark.age >= lifetime) {
            spark.alive = false;
        } else {
            spark.velocity.y += gravity * deltaTime;
            spark.position += spark.velocity * deltaTime;
        }
        // Set for a spark that has just died too, so the step that removes it from the picture
        // also bumps the version.
        any = true;
    }
    if (any) Platform::UIVersion::Bump(Owner());
}

int HudParticles::AliveCount() const {
    return static_cast<int>(std::count_if(sparks_.begin(), sparks_.end(), [](const Spark& s) { return s.alive; }));
}

void HudParticles::Update() {
    Simulate(Platform::UITime::DeltaTime());
}

void HudParticles::Emit(Platform::DrawContext& context, const Platform::ScreenRect& rect, float alpha,
                        Platform::DrawList& out) {
    const glm::vec2 centre{rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f};
    const float scale = context.canvasScale;
    for (const Spark& spark : sparks_) {
        if (!spark.alive) continue;
        const float life = 1.0f - spark.age / lifetime;
        // Canvas units, y up; the screen's y runs down.
        const glm::vec2 at{centre.x + spark.position.x * scale, centre.y - spark.position.y * scale};
        // Shrinks to 40% of the size as life runs from 1 to 0: a size of 10 at half life is 7
        // canvas units across.
        const float half = spark.size * scale * (0.4f + 0.6f * life) * 0.5f;
        Platform::DrawCommand command;
        command.kind = Platform::DrawCommand::Kind::Fill;
        command.rect = {at.x - half, at.y - half, half * 2.0f, half * 2.0f};
        command.color = EffectiveColor(alpha * life);
        command.quad = std::array<glm::vec2, 4>{glm::vec2{at.x, at.y - half}, glm::vec2{at.x + half, at.y},
                                                glm::vec2{at.x, at.y + half}, glm::vec2{at.x - half, at.y}};
        out.commands.push_back(std::move(command));
    }
}

}  // namespace Velmora::Presentation
