/*
 * Swaps part of a stage background between its fever look and its normal one by switching objects
 * and emitters. Waking goes through the same SwitchFever as later changes, so both start from one
 * set of rules.
 */
#include "Velmora.Presentation/Play/Stage/FeverChangeView.h"

#include "Platform/Render3D/ParticleEmitter.h"
#include "Platform/Scene/GameObject.h"

namespace Velmora::Presentation {

void FeverChangeView::DescribeFields(Platform::FieldTable<FeverChangeView>& table) {
    table.Field("feverObjects", &FeverChangeView::feverObjects);
    table.Field("feverOffObjects", &FeverChangeView::feverOffObjects);
    table.Field("feverParticles", &FeverChangeView::feverParticles);
    table.Field("feverOffParticles", &FeverChangeView::feverOffParticles);
}

void FeverChangeView::Awake() {
    // The fever side starts quiet whatever its template says.
    for (Platform::ParticleEmitter* emitter : feverParticles) {
        if (emitter != nullptr) emitter->playOnAwake = false;
    }
    SwitchFever(false);
}

// There is no early return for an unchanged value: Awake passes false while `fever_` is already
// false, and the objects must still be set.
void FeverChangeView::SwitchFever(bool active) {
    fever_ = active;
    for (Platform::GameObject* object : feverObjects) {
        if (object != nullptr) object->SetActive(active);
    }
    for (Platform::GameObject* object : feverOffObjects) {
        if (object != nullptr) object->SetActive(!active);
    }
    // Comes after the objects are switched, because an emitter whose object is still hidden would
    // fail the active test and not start. One already playing is left alone, so a repeated call
    // does not restart it.
    for (Platform::ParticleEmitter* emitter : active ? feverParticles : feverOffParticles) {
        if (emitter != nullptr && emitter->IsActiveAndEnabled() && !emitter->IsPlaying()) emitter->Play();
    }
    for (Platform::ParticleEmitter* emitter : active ? feverOffParticles : feverParticles) {
        if (emitter != nullptr) emitter->Stop();
    }
}

}  // namespace Velmora::Presentation
