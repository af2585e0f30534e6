/*
 * Lets the red bar trail the life bar. The controller sets the life bar's fill; Update then moves
 * the red bar's fill after it frame by frame, carrying the speed over in redBarVel. The particles,
 * the text and the danger view are only bound here and driven by the controller.
 */
#include "Velmora.Presentation/Play/Hud/HitPointView.h"

#include <algorithm>
#include <cmath>

#include "Platform/Animation/Animator.h"
#include "Platform/Render/Image.h"
#include "Platform/Render/Text.h"
#include "Platform/UI/UITime.h"
#include "Velmora.Presentation/Play/Hud/HudDigits.h"
#include "Velmora.Presentation/Play/Hud/HudParticles.h"

namespace Velmora::Presentation {

void HitPointView::DescribeFields(Platform::FieldTable<HitPointView>& t) {
    t.Field("hpSlider", &HitPointView::hpSlider);
    t.Field("hpText", &HitPointView::hpText);
    t.Field("redBar", &HitPointView::redBar);
    t.Field("redBarMaxSpeed", &HitPointView::redBarMaxSpeed);
    t.Field("damageParticle", &HitPointView::damageParticle);
    t.Field("healParticle", &HitPointView::healParticle);
    t.Field("dangerView", &HitPointView::dangerView);
    t.Field("damageAnimator", &HitPointView::damageAnimator);
}

void HitPointView::StepRedBar(float smoothTime, float deltaTime) {
    if (redBar == nullptr || hpSlider == nullptr || deltaTime <= 0.0f) return;
    const float current = redBar->FillAmount();
    const float target = hpSlider->FillAmount();
    // An exact comparison is enough, because the overshoot test below sets the fill to the target
    // itself.
    if (current == target) {
        redBarVel = 0.0f;
        return;
    }
    // The usual critically damped spring (Game Programming Gems 4, 1.10), its step limited.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float maxChange = redBarMaxSpeed * smoothTime;
    // The gap is cut to what the top speed covers in the smoothing time. At 0.1 per second a loss
    // of 0.3 therefore drains in about three seconds rather than at once.
    const float change = std::clamp(current - target, -maxChange, maxChange);
    const float goal = current - change;
    const float temp = (redBarVel + omega * change) * deltaTime;
    redBarVel = (redBarVel - omega * temp) * decay;
    float next = goal + (change + temp) * decay;
    // True when the step has passed the target, rising or draining; stopping there with no speed
    // left keeps the bar from swinging back.
    if ((target - current > 0.0f) == (next > target)) {
        next = target;
        redBarVel = 0.0f;
    }
    redBar->SetFillAmount(next);
}

// The first frame's time is taken whole. After that a fifth of the difference enters: an average
// of 0.016 s and a frame of 0.036 s give 0.020 s.
void HitPointView::Update() {
    const float delta = Platform::UITime::DeltaTime();
    // The frame time averaged, as the engine's smoothed time is.
    smoothDelta_ = smoothDelta_ == 0.0f ? delta : smoothDelta_ + (delta - smoothDelta_) * 0.2f;
    StepRedBar(smoothDelta_, delta);
}

}  // namespace Velmora::Presentation
