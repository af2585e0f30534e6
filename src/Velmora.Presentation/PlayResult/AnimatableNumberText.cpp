/*
 * Counts a shown number towards a target, one step per frame. SetValue only moves the target and
 * sets the pace; Update then feeds scaled frame time to Step, which moves the current value and
 * rewrites the texts. SetActualValue skips the count.
 */
#include "Velmora.Presentation/PlayResult/AnimatableNumberText.h"

#include <algorithm>
#include <cmath>

#include "Platform/Animation/AnimationTime.h"
#include "Platform/Render/Text.h"
#include "UIKit/IUISoundPlayable.h"
#include "UIKit/UIContext.h"
#include "Velmora.Presentation/PlayResult/ScoreFormat.h"

namespace Velmora::Presentation {

namespace {

// Critically damped smoothing towards `target` over `smoothTime`, at most `maxSpeed` a second;
// never overshoots.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime) {
    // The floor keeps omega finite when smoothTime is zero.
    smoothTime = std::max(0.0001F, smoothTime);
    const float omega = 2.0F / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0F / (1.0F + x + 0.48F * x * x + 0.235F * x * x * x);
    const float maxChange = maxSpeed * smoothTime;
    // Far from the target, the step aims at a nearer goal. From 0 to 1000 at maxSpeed 1000 with
    // both times 0.02, change is -20, goal 20, decay 1/6.8, and the output about 11.2.
    const float change = std::clamp(current - target, -maxChange, maxChange);
    const float goal = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = goal + (change + temp) * decay;
    // True when the step has passed the target from either side, or when it began and ended on it;
    // the value then rests there with no velocity.
    if ((target - current > 0.0F) == (output > target)) {
        output = target;
        velocity = deltaTime > 0.0F ? (output - target) / deltaTime : 0.0F;
    }
    return output;
}

}  // namespace

void AnimatableNumberText::DescribeFields(Platform::FieldTable<AnimatableNumberText>& table) {
    table.Field("text", &AnimatableNumberText::text);
    table.Field("richText", &AnimatableNumberText::richText);
    table.Field("maxSpeed", &AnimatableNumberText::maxSpeed);
}

// The distance replaces any maxSpeed from the template: 200 to 1000 gives 800. The current speed
// is kept, so a new target mid-count does not restart from rest.
void AnimatableNumberText::SetValue(float v) {
    actualValue_ = v;
    // A whole count takes about a second, whatever its size.
    maxSpeed = std::max(std::abs(v - currentValue_), 1.0F);
}

void AnimatableNumberText::SetActualValue(float v) {
    actualValue_ = v;
    currentValue_ = v;
    speed_ = 0.0F;
    Rewrite();
}

void AnimatableNumberText::OnEnable() {
    Write();
}

void AnimatableNumberText::Update() {
    Step(Platform::AnimationTime::DeltaTime(Platform::TimeMode::Scaled));
}

void AnimatableNumberText::Step(float seconds) {
    if (!IsCounting() || seconds <= 0.0F) return;
    if (auto* sound = UIKit::UIContext::Main().SoundPlayable()) sound->UISoundPlay(CountUpSound);
    // The frame time is the smoothing time: the cap on speed, not the damping, sets the pace,
    // and the damping takes the last units slowly.
    currentValue_ = SmoothDamp(currentValue_, actualValue_, speed_, seconds, maxSpeed, seconds);
    // Without this, 99.6 on the way to 100 would still truncate to 99, and the count and its sound
    // would go on.
    if (std::abs(actualValue_ - currentValue_) < 0.5F) currentValue_ = actualValue_;
    Rewrite();
}

// A value changed while disabled is not lost: OnEnable writes it later.
void AnimatableNumberText::Rewrite() {
    if (IsActiveAndEnabled()) Write();
}

void AnimatableNumberText::Write() {
    const std::string shown = PlayResultText::ScoreFormat(static_cast<long long>(currentValue_));
    if (text != nullptr) text->SetText(shown);
    if (richText != nullptr) richText->SetText(shown);
}

}  // namespace Velmora::Presentation
