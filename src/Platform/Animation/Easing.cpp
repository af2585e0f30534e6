/*
 * Turns linear progress into eased progress and converts eases to and from their names. Only the
 * In curve of each family is written out; Evaluate clamps its input, works out family and form
 * from the enum's order, and mirrors or halves the In curve for the other two forms. Decoding a
 * name relies on that same order.
 */
#include "Platform/Animation/Easing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace Platform {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158F;

// Four parabolas that meet at height 1, with low points of 0.75, 0.9375 and 0.984375 between the
// joins. At t = 1.5 / 2.75 the second piece gives exactly 0.75.
float OutBounce(float t) {
    constexpr float n = 7.5625F;
    constexpr float d = 2.75F;
    if (t < 1.0F / d) {
        return n * t * t;
    }
    if (t < 2.0F / d) {
        t -= 1.5F / d;
        return n * t * t + 0.75F;
    }
    if (t < 2.5F / d) {
        t -= 2.25F / d;
        return n * t * t + 0.9375F;
    }
    t -= 2.625F / d;
    return n * t * t + 0.984375F;
}

// The in-form of a family; the out- and in-out forms are derived from it.
float In(Ease family, float t) {
    switch (family) {
        case Ease::InSine:
            return 1.0F - std::cos(t * kPi / 2.0F);
        case Ease::InQuad:
            return t * t;
        case Ease::InCubic:
            return t * t * t;
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::InExpo:
            // The power alone would give 2^-10 at zero, so the start is pinned to 0.
            return t <= 0.0F ? 0.0F : std::pow(2.0F, 10.0F * t - 10.0F);
        case Ease::InCirc:
            return 1.0F - std::sqrt(std::max(0.0F, 1.0F - t * t));
        case Ease::InBack:
            return (kBack + 1.0F) * t * t * t - kBack * t * t;
        case Ease::InElastic:
            if (t <= 0.0F || t >= 1.0F) {
                return t <= 0.0F ? 0.0F : 1.0F;
            }
            return -std::pow(2.0F, 10.0F * t - 10.0F) * std::sin((t * 10.0F - 10.75F) * (2.0F * kPi / 3.0F));
        case Ease::InBounce:
            return 1.0F - OutBounce(1.0F - t);
        default:
            return t;
    }
}

struct Names {
    // Entries must keep the enum's order and number, because the index is cast straight to Ease
    // and back.
    std::array<std::string_view, 31> names{
        "Linear",    "InSine",     "OutSine",    "InOutSine",    "InQuad",     "OutQuad",   "InOutQuad",  "InCubic",
        "OutCubic",  "InOutCubic", "InQuart",    "OutQuart",     "InOutQuart", "InQuint",   "OutQuint",   "InOutQuint",
        "InExpo",    "OutExpo",    "InOutExpo",  "InCirc",       "OutCirc",    "InOutCirc", "InBack",     "OutBack",
        "InOutBack", "InElastic",  "OutElastic", "InOutElastic", "InBounce",   "OutBounce", "InOutBounce"};
};
const Names kNames;

}  // namespace

float Evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.0F, 1.0F);
    if (ease == Ease::Linear) {
        return t;
    }
    // Families are laid out in threes: In, Out, InOut.
    const int index = static_cast<int>(ease) - 1;
    // InOutQuad is 6, so index is 5 and the family is 1 + 5 / 3 * 3 = 4, InQuad; 5 % 3 = 2 picks
    // the in-out form.
    const auto family = static_cast<Ease>(1 + index / 3 * 3);
    switch (index % 3) {
        case 0:
            return In(family, t);
        case 1:
            return 1.0F - In(family, 1.0F - t);
        default:
            // Two half-size copies meet at 0.5. With InQuad, t = 0.25 gives 0.5 * 0.25 = 0.125 and
            // t = 0.75 gives 1 - 0.125 = 0.875.
            return t < 0.5F ? 0.5F * In(family, 2.0F * t) : 1.0F - 0.5F * In(family, 2.0F - 2.0F * t);
    }
}

std::string_view EaseName(Ease ease) {
    const auto i = static_cast<std::size_t>(ease);
    return i < kNames.names.size() ? kNames.names[i] : "Linear";
}

Ease FieldCodec<Ease>::Decode(const nlohmann::json& value) {
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        for (std::size_t i = 0; i < kNames.names.size(); ++i) {
            if (kNames.names[i] == text) {
                return static_cast<Ease>(i);
            }
        }
    }
    Detail::ExpectedButGot("an ease such as \"Linear\", \"InQuad\", \"OutBack\" or \"InOutBounce\"", value);
}

}  // namespace Platform
