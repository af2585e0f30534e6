#pragma once

#include <string_view>

#include "Platform/Scene/Component.h"

namespace Platform {
class Text;
}  // namespace Platform

namespace Velmora::Presentation {

// A number text that counts towards the value it is given: critically damped, at most
// `maxSpeed` units a second, so a count from 0 to v takes about a second and slows at its end,
// with the count-up sound every frame it moves. The text is rewritten only while the component
// is enabled (and once when it is first enabled), into whichever of its two texts exist.
// Template fields: "text", "richText", "maxSpeed".
class AnimatableNumberText : public Platform::Reflected<AnimatableNumberText, Platform::Component> {
public:
    static constexpr std::string_view TypeName = "AnimatableNumberText";
    static constexpr std::string_view CountUpSound = "CountUp";
    static void DescribeFields(Platform::FieldTable<AnimatableNumberText>& table);

    // Counts to v.
    void SetValue(float v);
    // Jumps to v.
    void SetActualValue(float v);
    // The shown value.
    int Current() const { return static_cast<int>(currentValue_); }
    int Target() const { return static_cast<int>(actualValue_); }
    bool IsCounting() const { return Current() != Target(); }

    // One frame of counting over `seconds`.
    void Step(float seconds);

    Platform::Text* text = nullptr;
    Platform::Text* richText = nullptr;
    float maxSpeed = 1000000.0F;

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Rewrite();
    void Write();

    float actualValue_ = 0.0F;
    float currentValue_ = 0.0F;
    float speed_ = 0.0F;
};

}  // namespace Velmora::Presentation
