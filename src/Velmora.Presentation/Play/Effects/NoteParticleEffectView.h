#pragma once

#include "Foundation/Reactive/EventStream.h"
#include "Platform/Scene/Component.h"
#include "Velmora.Presentation/Play/Effects/INoteEffectPoolObject.h"

namespace Platform {
class ParticleEmitter;
}  // namespace Platform

namespace Velmora::Presentation {

// A burst made of particles: it has ended when its longest-lived emitter (`particleSystem`)
// has stopped and its last particle died.
class NoteParticleEffectView : public Platform::Reflected<NoteParticleEffectView, Platform::Component>,
                               public INoteEffectPoolObject {
public:
    static constexpr std::string_view TypeName = "NoteParticleEffectView";
    static void DescribeFields(Platform::FieldTable<NoteParticleEffectView>& table);

    Foundation::IObservable<Foundation::Unit>& OnEffectEnded() override { return effectEnded_; }

    Platform::ParticleEmitter* particleSystem = nullptr;

protected:
    void Awake() override;

private:
    void ParticleStopped();

    Foundation::EventStream<Foundation::Unit> effectEnded_;
};

}  // namespace Velmora::Presentation
