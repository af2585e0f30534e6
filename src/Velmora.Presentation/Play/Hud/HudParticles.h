#pragma once

#include <array>
#include <cstdint>

#include <glm/vec2.hpp>

#include "Platform/Render/Graphic.h"

namespace Velmora::Presentation {

// Sparks on a HUD canvas: a burst of small diamonds from the centre of the rectangle, in a
// fixed pool, so a burst during play allocates nothing. (The engine's particle emitter draws
// in the 3D pass, under every canvas.)
class HudParticles : public Platform::Reflected<HudParticles, Platform::Graphic> {
public:
    static constexpr std::string_view TypeName = "HudParticles";
    static constexpr int PoolSize = 64;
    static void DescribeFields(Platform::FieldTable<HudParticles>& table);

    HudParticles() { raycastTarget = false; }

    // More than the pool holds replaces the oldest.
    void Emit(int count);
    void Simulate(float deltaTime);
    int AliveCount() const;
    int EmittedCount() const { return emitted_; }

    void Emit(Platform::DrawContext& context, const Platform::ScreenRect& rect, float alpha,
              Platform::DrawList& out) override;

    float lifetime = 0.6f;
    glm::vec2 speed{140.0f, 340.0f};
    glm::vec2 size{6.0f, 13.0f};
    // Degrees: the burst's main direction (90 is up) and how far either side it spreads.
    float direction = 90.0f;
    float spread = 180.0f;
    float gravity = -420.0f;
    // Across the rectangle's width, where sparks start (0 the centre only, 1 all of it).
    float widthSpread = 0.0f;

protected:
    void Update() override;

private:
    struct Spark {
        glm::vec2 position{0.0f};
        glm::vec2 velocity{0.0f};
        float age = 0.0f;
        float size = 0.0f;
        bool alive = false;
    };
    float Random();

    std::array<Spark, PoolSize> sparks_{};
    int next_ = 0;
    int emitted_ = 0;
    std::uint32_t seed_ = 0x9e3779b9U;
};

}  // namespace Velmora::Presentation
