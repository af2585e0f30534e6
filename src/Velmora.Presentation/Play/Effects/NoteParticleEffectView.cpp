#include "Velmora.Presentation/Play/Effects/NoteParticleEffectView.h"

#include "Platform/Render3D/ParticleEmitter.h"

namespace Velmora::Presentation {

void NoteParticleEffectView::DescribeFields(Platform::FieldTable<NoteParticleEffectView>& table) {
    table.Field("particleSystem", &NoteParticleEffectView::particleSystem);
}

void NoteParticleEffectView::Awake() {
    // Once for the object's life: a subscription made per use would allocate in play.
    if (particleSystem != nullptr)
        Subscriptions() += particleSystem->Stopped().Subscribe([this](const Foundation::Unit&) { ParticleStopped(); });
}

void NoteParticleEffectView::ParticleStopped() {
    effectEnded_.OnNext();
}

}  // namespace Velmora::Presentation
