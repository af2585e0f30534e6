#pragma once

#include "Platform/Render/Color.h"
#include "Platform/Scene/Component.h"

namespace Platform {
class ParticleEmitter;
class Sprite3D;
}  // namespace Platform

namespace Velmora::Presentation {

// One lane's flash on a press: one particle from `laneEffect` with the emitter's own settings,
// and, where the template has one, the lane's beam (`flash`, drawn clear while unlit) lit and faded over
// `flashSeconds`. A press during the fade lights it again.
class LaneEffectView : public Platform::Reflected<LaneEffectView, Platform::Component> {
public:
    static constexpr std::string_view TypeName = "LaneEffectView";
    static void DescribeFields(Platform::FieldTable<LaneEffectView>& table);

    void PlayLaneEffect();
    float FlashLevel() const;

    Platform::ParticleEmitter* laneEffect = nullptr;
    Platform::Sprite3D* flash = nullptr;
    float flashSeconds = 0.22f;

protected:
    void Awake() override;
    void Update() override;

private:
    Platform::Color flashColor_;
    float flashAge_ = -1.0f;  // below 0: not lit
};

}  // namespace Velmora::Presentation
