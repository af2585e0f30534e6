#pragma once

#include <string_view>

#include "Platform/Scene/FieldCodec.h"

namespace Platform {

// The usual easing families. "In" starts slowly, "Out" ends slowly, "InOut" does both.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// Eased progress for linear progress t in 0..1 (clamped); 0 at 0 and 1 at 1 for every ease.
// Back and elastic overshoot in between.
float Evaluate(Ease ease, float t);

// "Linear", "InSine", "OutBack", ... as in the enumeration.
std::string_view EaseName(Ease ease);

template <>
struct FieldCodec<Ease> {
    static constexpr std::string_view Name = "ease";
    static Ease Decode(const nlohmann::json& value);
};

}  // namespace Platform
