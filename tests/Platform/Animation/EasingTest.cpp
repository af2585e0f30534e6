/*
 * Checks the easing functions against values computed from their formulas, then checks properties
 * that all the eases share. The second test walks the enum, so it covers the eases missing from
 * the table of points as well. It also ties each ease to its JSON name by sending EaseName through
 * the decoder.
 */
#include <gtest/gtest.h>

#include "Platform/Animation/Easing.h"

namespace {

using namespace Platform;

TEST(Easing, KnownPoints) {
    // The in-out forms halve the time scale and the height: InOutQuad at 0.25 is 0.5 * 0.5^2 =
    // 0.125. InBounce mirrors OutBounce, so at 0.5 it is 1 - 0.765625 = 0.234375.
    const struct {
        Ease ease;
        float t;
        float expected;
    } cases[] = {
        {Ease::Linear, 0.3F, 0.3F},
        {Ease::InSine, 0.5F, 0.2928932F},  // 1 - cos(pi/4)
        {Ease::OutSine, 0.5F, 0.7071068F},
        {Ease::InOutSine, 0.25F, 0.1464466F},
        {Ease::InQuad, 0.5F, 0.25F},
        {Ease::OutQuad, 0.5F, 0.75F},
        {Ease::InOutQuad, 0.25F, 0.125F},
        {Ease::InCubic, 0.5F, 0.125F},
        {Ease::OutCubic, 0.5F, 0.875F},
        {Ease::InOutCubic, 0.75F, 0.9375F},
        {Ease::InQuart, 0.5F, 0.0625F},
        {Ease::OutQuart, 0.5F, 0.9375F},
        {Ease::InQuint, 0.5F, 0.03125F},
        {Ease::InOutQuint, 0.5F, 0.5F},
        {Ease::InExpo, 0.5F, 0.03125F},  // 2^-5
        {Ease::OutExpo, 0.5F, 0.96875F},
        {Ease::InCirc, 0.5F, 0.1339746F},  // 1 - sqrt(3/4)
        {Ease::OutCirc, 0.5F, 0.8660254F},
        {Ease::InBack, 0.5F, -0.0876975F},  // 2.70158 / 8 - 1.70158 / 4: undershoots
        {Ease::OutBack, 0.5F, 1.0876975F},
        {Ease::InElastic, 0.5F, -0.015625F},  // -2^-5 sin(-5.75 * 2pi/3)
        {Ease::OutElastic, 0.5F, 1.015625F},
        {Ease::OutBounce, 0.5F, 0.765625F},  // second arch: 7.5625 (0.5 - 1.5/2.75)^2 + 0.75
        {Ease::InBounce, 0.5F, 0.234375F},
        {Ease::InOutBounce, 0.25F, 0.1171875F},
        {Ease::InQuad, 2.0F, 1.0F},  // progress is clamped
        {Ease::OutQuad, -1.0F, 0.0F},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5F) << EaseName(c.ease) << " at " << c.t;
    }
}

TEST(Easing, EveryEaseStartsAtZeroEndsAtOneAndIsNamedInJson) {
    // The loop counts from 0 and takes InOutBounce as the last value, so an ease added after it
    // needs a new bound here.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        const auto ease = static_cast<Ease>(i);
        EXPECT_NEAR(Evaluate(ease, 0.0F), 0.0F, 1e-5F) << EaseName(ease);
        EXPECT_NEAR(Evaluate(ease, 1.0F), 1.0F, 1e-5F) << EaseName(ease);
        EXPECT_EQ(FieldCodec<Ease>::Decode(nlohmann::json(EaseName(ease))), ease);
    }
    // A name with an "Ease" prefix is refused, not matched loosely to InQuad.
    EXPECT_THROW((void)FieldCodec<Ease>::Decode(nlohmann::json("EaseInQuad")), FieldError);
}

}  // namespace
