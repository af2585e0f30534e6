/*
 * Fires one particle and relights a fading beam when a lane is pressed. Awake keeps the beam's
 * colour and clears it, so it must run before the first PlayLaneEffect. A press sets the age to 0;
 * Update carries it up to flashSeconds and then back to -1.
 */
#include "Velmora.Presentation/Play/Effects/LaneEffectView.h"

#include <algorithm>

#include "Platform/Render3D/ParticleEmitter.h"
#include "Platform/Render3D/Sprite3D.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/UITime.h"

namespace Velmora::Presentation {

void LaneEffectView::DescribeFields(Platform::FieldTable<LaneEffectView>& table) {
    table.Field("laneEffect", &LaneEffectView::laneEffect);
    table.Field("flash", &LaneEffectView::flash);
    table.Field("flashSeconds", &LaneEffectView::flashSeconds);
}

void LaneEffectView::Awake() {
    if (flash == nullptr) return;
    // The template's colour is the flash at its brightest; unlit, the beam is not drawn.
    flashColor_ = flash->color;
    flash->color.a = 0.0f;
}

void LaneEffectView::PlayLaneEffect() {
    if (laneEffect != nullptr) laneEffect->Emit(1);
    if (flash == nullptr) return;
    flashAge_ = 0.0f;
    flash->color = flashColor_;
}

float LaneEffectView::FlashLevel() const {
    if (flashAge_ < 0.0f) return 0.0f;
    // Squares the time left and softens it: with flashSeconds 0.22 and an age of 0.11, left is 0.5
    // and the level 0.5 * 1.5 * 0.5 = 0.375. The floor of 1e-3 avoids dividing by zero.
    const float left = 1.0f - flashAge_ / std::max(flashSeconds, 1e-3f);
    return std::clamp(left * (2.0f - left) * left, 0.0f, 1.0f);  // quick at first, then a soft tail
}

void LaneEffectView::Update() {
    if (flash == nullptr || flashAge_ < 0.0f) return;
    flashAge_ += Platform::UITime::DeltaTime();
    if (flashAge_ >= flashSeconds) {
        flashAge_ = -1.0f;
        flash->color.a = 0.0f;
        return;
    }
    flash->color = flashColor_;
    flash->color.a = flashColor_.a * FlashLevel();
}

}  // namespace Velmora::Presentation
