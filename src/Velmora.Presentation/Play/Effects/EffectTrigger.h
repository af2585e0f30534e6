#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Platform/Scene/Component.h"

namespace Platform {
class Animator;
class ParticleEmitter;
}  // namespace Platform

namespace Velmora::Presentation {

// Particles shot on cue from an animation: every event of `animator`'s clips emits the
// records tagged with the event's name. A record is the same index of `tags`,
// `particleSystems` and `counts` (templates have no lists of records).
class EffectTrigger : public Platform::Reflected<EffectTrigger, Platform::Component> {
public:
    static constexpr std::string_view TypeName = "EffectTrigger";
    static void DescribeFields(Platform::FieldTable<EffectTrigger>& table);

    // Every record, in order.
    void Emit();
    void EmitWithTag(std::string_view tag);

    Platform::Animator* animator = nullptr;
    std::vector<std::string> tags;
    std::vector<Platform::ParticleEmitter*> particleSystems;
    std::vector<int> counts;

protected:
    void Awake() override;

private:
    void EmitRecord(std::size_t index);
};

}  // namespace Velmora::Presentation
