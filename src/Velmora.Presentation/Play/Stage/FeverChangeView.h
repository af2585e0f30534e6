#pragma once

#include <vector>

#include "Platform/Scene/Component.h"

namespace Platform {
class ParticleEmitter;
}  // namespace Platform

namespace Velmora::Presentation {

// A part of a stage background with a fever look: in fever `feverObjects` are shown and
// `feverOffObjects` hidden, out of it the reverse; the emitters of the shown side play and
// those of the hidden side stop (their particles run out). Off from the start.
class FeverChangeView : public Platform::Reflected<FeverChangeView, Platform::Component> {
public:
    static constexpr std::string_view TypeName = "FeverChangeView";
    static void DescribeFields(Platform::FieldTable<FeverChangeView>& table);

    void SwitchFever(bool active);
    bool Fever() const { return fever_; }

    std::vector<Platform::GameObject*> feverObjects;
    std::vector<Platform::GameObject*> feverOffObjects;
    std::vector<Platform::ParticleEmitter*> feverParticles;
    std::vector<Platform::ParticleEmitter*> feverOffParticles;

protected:
    void Awake() override;

private:
    bool fever_ = false;
};

}  // namespace Velmora::Presentation
