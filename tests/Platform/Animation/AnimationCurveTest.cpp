/*
 * Checks AnimationCurve evaluation against values worked out by hand, and the errors its JSON
 * decoder reports. Curves are written as JSON and go through Parse, so decoding is exercised along
 * with the arithmetic. A parameterized suite covers plain, weighted, constant and doubled keys as
 * well as both wrap modes. Separate tests compare weighted with unweighted keys and try empty
 * curves, single keys and a NaN time.
 */
#include <gtest/gtest.h>

#include <string>

#include "Platform/Animation/AnimationCurve.h"

namespace {

using namespace Platform;

// Short keys read as [time, value, inTangent, outTangent], and a two-number key has flat tangents.
// Malformed input throws a FieldError.
AnimationCurve Parse(const char* text) {
    return FieldCodec<AnimationCurve>::Decode(nlohmann::json::parse(text));
}

struct CurveCase {
    const char* name;
    const char* json;
    float time;
    float expected;
};

class CurveValues : public ::testing::TestWithParam<CurveCase> {};

// Values worked out by hand from the Hermite basis and from the Bezier control points.
TEST_P(CurveValues, MatchHandComputedValues) {
    const auto& c = GetParam();
    EXPECT_NEAR(Parse(c.json).Evaluate(c.time), c.expected, 1e-4F) << c.name << " at " << c.time;
}

// The tangents equal the slope between the keys, so this is the line y = 2t. No wrap is given, so
// times outside 0 to 1 clamp to the end values.
constexpr const char* kRamp = R"({"keys": [[0, 0, 2, 2], [1, 2, 2, 2]]})";
// Outside its keys the curve continues along the end tangents: at 1.5 it gives 2 + 2 * 0.5 = 3,
// and at -1 it gives -2.
constexpr const char* kRampLinear = R"({"keys": [[0, 0, 2, 2], [1, 2, 2, 2]], "preWrap": "linear",
                                        "postWrap": "linear"})";
constexpr const char* kFlatEnds = R"({"keys": [[0, 0], [2, 1]]})";
// Both values are 0, so the tangents alone shape the curve.
constexpr const char* kBump = R"({"keys": [[0, 0, 0, 1], [1, 0, -1, 0]]})";
// Both control points pulled to the far ends in time (weight 1) with flat tangents:
// x(u) = 3u(1-u)^2 + u^3 and y(u) = 3(1-u)u^2 + u^3; u = 1/4 gives x = 0.4375, y = 0.15625.
constexpr const char* kHeavy = R"({"keys": [{"time": 0, "value": 0, "outWeight": 1, "weighted": "out"},
                                            {"time": 1, "value": 1, "inWeight": 1, "weighted": "in"}]})";
// The constant key holds 5 right up to time 1, where 7 takes over. The next segment has flat
// tangents, so its middle is the mean of 7 and 9.
constexpr const char* kStep = R"({"keys": [{"time": 0, "value": 5, "constant": true}, [1, 7], [2, 9]]})";
// Two keys may share a time to make a jump. Just before 1 the curve is still 0, and at exactly 1
// the later key's value 4 counts.
constexpr const char* kJump = R"({"keys": [[0, 0], [1, 0], [1, 4], [2, 4]]})";

INSTANTIATE_TEST_SUITE_P(Curves, CurveValues,
                         ::testing::Values(CurveCase{"ramp middle", kRamp, 0.5F, 1.0F},
                                           CurveCase{"ramp clamped after", kRamp, 3.0F, 2.0F},
                                           CurveCase{"ramp clamped before", kRamp, -1.0F, 0.0F},
                                           CurveCase{"ramp continued after", kRampLinear, 1.5F, 3.0F},
                                           CurveCase{"ramp continued before", kRampLinear, -1.0F, -2.0F},
                                           // s = 0.25: -2s^3 + 3s^2 = 0.15625
                                           CurveCase{"flat tangents", kFlatEnds, 0.5F, 0.15625F},
                                           // h10(0.5) * 1 + h11(0.5) * -1 = 0.125 + 0.125
                                           CurveCase{"tangents only", kBump, 0.5F, 0.25F},
                                           CurveCase{"weighted ends", kHeavy, 0.4375F, 0.15625F},
                                           CurveCase{"weighted middle", kHeavy, 0.5F, 0.5F},
                                           CurveCase{"constant segment holds", kStep, 0.99F, 5.0F},
                                           CurveCase{"constant segment ends at next key", kStep, 1.0F, 7.0F},
                                           CurveCase{"following segment is smooth", kStep, 1.5F, 8.0F},
                                           CurveCase{"two keys at one time: before", kJump, 0.999F, 0.0F},
                                           CurveCase{"two keys at one time: the later wins", kJump, 1.0F, 4.0F}));

TEST(AnimationCurve, WeightOfOneThirdOnBothSidesIsTheUnweightedCurve) {
    const auto plain = Parse(R"({"keys": [[0, 0, 0, 3], [1, 1, -2, 0]]})");
    // No weights are written, so this also fixes the default at one third. With control points at
    // thirds, the Bezier's time is x(u) = u, and its value is then the same cubic as the Hermite
    // form.
    const auto weighted = Parse(R"({"keys": [{"time": 0, "value": 0, "outTangent": 3, "weighted": "both"},
                                           {"time": 1, "value": 1, "inTangent": -2, "weighted": "both"}]})");
    for (float t = 0.0F; t <= 1.0F; t += 0.05F) {
        EXPECT_NEAR(weighted.Evaluate(t), plain.Evaluate(t), 1e-4F) << t;
    }
}

TEST(AnimationCurve, EmptyAndSingleKeyCurvesNeverFail) {
    EXPECT_EQ(AnimationCurve().Evaluate(3.0F), 0.0F);
    EXPECT_EQ(AnimationCurve::Constant(2.5F).Evaluate(-9.0F), 2.5F);
    const auto line = Parse(R"({"keys": [[1, 1, 2, 2]], "postWrap": "linear"})");
    // A single key still has a tangent to follow: 1 + 2 * (2 - 1) = 3.
    EXPECT_FLOAT_EQ(line.Evaluate(2.0F), 3.0F);
    // A NaN time yields the first key's value instead of spreading NaN into whatever is animated.
    EXPECT_FLOAT_EQ(AnimationCurve::Linear(0, 0, 2, 1).Evaluate(std::nanf("")), 0.0F);
}

// Each input has one fault, and the message must name the key or field at fault. Equal times are
// allowed, as kJump shows; it is going backwards that is refused. The value 1e300 fits a double
// but not a float.
TEST(AnimationCurve, BadJsonNamesTheProblem) {
    const struct {
        const char* json;
        const char* message;
    } cases[] = {
        {R"({"keys": [[1, 0], [0, 1]]})", "keys[1]: keys are in time order"},
        {R"({"keys": [{"time": 0, "value": 0, "inWeight": 2}]})", "keys[0]: key weights lie between 0 and 1"},
        {R"({"keys": [{"time": 0}]})", "keys[0]: a key needs"},
        {R"({"keys": [[0]]})", "keys[0]: expected a key as"},
        {R"({"keys": [], "wrap": "loop"})", "unknown curve field \"wrap\""},
        {R"({"keys": [], "postWrap": "loop"})", "expected one of \"clamp\" \"linear\""},
        {R"({"keys": [{"time": 0, "value": 1e300}]})", "\"value\": 1e+300 is out of range"},
        {R"([0, 1])", "expected a curve object"},
    };
    for (const auto& c : cases) {
        try {
            (void)Parse(c.json);
            ADD_FAILURE() << c.json << " was accepted";
        } catch (const FieldError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

}  // namespace
