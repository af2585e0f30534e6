/*
 * Fires particle emitters when an animation event names them. Awake checks that the parallel lists
 * match in length and subscribes to the animator; each event's name then goes through EmitWithTag
 * to EmitRecord for the matching indexes.
 */
#include "Velmora.Presentation/Play/Effects/EffectTrigger.h"

#include <stdexcept>

#include "Platform/Animation/Animator.h"
#include "Platform/Render3D/ParticleEmitter.h"
#include "Platform/Scene/GameObject.h"

namespace Velmora::Presentation {

void EffectTrigger::DescribeFields(Platform::FieldTable<EffectTrigger>& table) {
    table.Field("animator", &EffectTrigger::animator);
    table.Field("tags", &EffectTrigger::tags);
    table.Field("particleSystems", &EffectTrigger::particleSystems);
    table.Field("counts", &EffectTrigger::counts);
}

void EffectTrigger::Awake() {
    if (tags.size() != particleSystems.size() || tags.size() != counts.size())
        throw std::runtime_error(Owner().Path() + ": EffectTrigger needs as many tags, particleSystems and counts");
    // Without an animator, particles come only from direct calls to Emit or EmitWithTag.
    if (animator != nullptr)
        Subscriptions() +=
            animator->Events().Subscribe([this](const Platform::AnimatorEvent& e) { EmitWithTag(e.name); });
}

void EffectTrigger::EmitRecord(std::size_t index) {
    // A null emitter is skipped, so its record does nothing.
    if (Platform::ParticleEmitter* emitter = particleSystems[index]) emitter->Emit(counts[index]);
}

void EffectTrigger::Emit() {
    for (std::size_t i = 0; i < tags.size() && i < particleSystems.size() && i < counts.size(); ++i) EmitRecord(i);
}

void EffectTrigger::EmitWithTag(std::string_view tag) {
    // The lists are public and may change after Awake, so the shortest one bounds the loop. It
    // runs on past a match, letting several records share a tag.
    for (std::size_t i = 0; i < tags.size() && i < particleSystems.size() && i < counts.size(); ++i) {
        if (tags[i] == tag) EmitRecord(i);
    }
}

}  // namespace Velmora::Presentation
