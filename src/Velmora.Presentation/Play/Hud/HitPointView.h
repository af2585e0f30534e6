#pragma once

#include "UIKit/UIView.h"

namespace Platform {
class Animator;
class Image;
class Text;
}  // namespace Platform

namespace Velmora::Presentation {

class HudDigits;

class HudParticles;

// The life bar. Behind the bar a red bar drains towards it, so a loss stays readable for a
// moment after the hit.
class HitPointView : public Platform::Reflected<HitPointView, UIKit::UIView> {
public:
    static constexpr std::string_view TypeName = "HitPointView";
    static void DescribeFields(Platform::FieldTable<HitPointView>& table);

    // Critically damped step of the red bar towards the bar, at most redBarMaxSpeed per second.
    void StepRedBar(float smoothTime, float deltaTime);

    Platform::Image* hpSlider = nullptr;
    HudDigits* hpText = nullptr;
    Platform::Image* redBar = nullptr;
    float redBarMaxSpeed = 0.1f;
    HudParticles* damageParticle = nullptr;
    HudParticles* healParticle = nullptr;
    Platform::GameObject* dangerView = nullptr;
    Platform::Animator* damageAnimator = nullptr;
    float redBarVel = 0.0f;

protected:
    void Update() override;

private:
    float smoothDelta_ = 0.0f;
};

}  // namespace Velmora::Presentation
