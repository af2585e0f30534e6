/*
 * Checks how over-life curves, colour gradients and the 3D component types are read from JSON. The
 * first two tests decode each accepted form and evaluate it at chosen times, then feed in
 * malformed forms that must throw FieldError. The last test registers the component types, creates
 * them by name and sets fields one at a time through their type information, the same decoding
 * applied to whole components.
 */
#include "Platform/Render3D/Render3D.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/TypeRegistry.h"

#include <gtest/gtest.h>

namespace Platform {
namespace {

// Over-life sizes are keyed curves; the short list of points keeps straight segments, as the
// shipped templates expect, while a curve object brings tangents and weights.
TEST(OverLifeTest, CurvesFromEachJsonForm) {
    struct Case {
        const char* json;
        float t;
        float expected;
    };
    // A bare number is a constant. Between points the list form is linear: 0.4 is halfway from 0.2
    // to 0.6, so halfway from 1 to 3. In the object form a key may be [time, value], four numbers
    // that add the in and out tangents, or named members. In the last case the slope of 1 carries
    // on: 1 + 1 × (2 - 1) = 2.
    const Case cases[] = {
        {"0.5", 0.3f, 0.5f},
        {"[[0.2, 1], [0.6, 3], [1, 2]]", 0.0f, 1.0f},  // held before the first point
        {"[[0.2, 1], [0.6, 3], [1, 2]]", 0.4f, 2.0f},
        {"[[0.2, 1], [0.6, 3], [1, 2]]", 0.8f, 2.5f},
        {"[[0.2, 1], [0.6, 3], [1, 2]]", 1.5f, 2.0f},          // and after the last
        {"[[0, 1], [0.5, 1], [0.5, 0], [1, 0]]", 0.5f, 0.0f},  // a jump: the later key wins
        // Flat tangents: the smooth step 3t^2 - 2t^3.
        {R"({"keys": [[0, 0], [1, 1]]})", 0.25f, 0.15625f},
        // A steep start: h10 * 4 + h01 at t = 0.5 is 0.5 + 0.5.
        {R"({"keys": [{"time": 0, "value": 0, "outTangent": 4}, [1, 1]]})", 0.5f, 1.0f},
        // Growing on past the last key along its tangent.
        {R"({"keys": [[0, 0, 0, 1], [1, 1, 1, 1]], "postWrap": "linear"})", 2.0f, 2.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(DecodeOverLifeCurve(nlohmann::json::parse(c.json)).Evaluate(c.t), c.expected, 1e-5f)
            << c.json << " at " << c.t;
    }
    // Times that run backwards, a string, empty lists in both forms and an unknown member. Equal
    // times are allowed, as the jump above shows; only falling ones are refused.
    for (const char* bad :
         {"[[1, 0], [0, 1]]", "\"fast\"", "[]", R"({"keys": []})", R"({"keys": [[0, 1]], "loop": 1})"}) {
        EXPECT_THROW(DecodeOverLifeCurve(nlohmann::json::parse(bad)), FieldError) << bad;
    }
    // Built in code from points, the curve is linear as well: a quarter of the way from 4 to 0 is
    // 3. Flat tangents would give 3.375.
    EXPECT_FLOAT_EQ(OverLifeCurve({{0.0f, 4.0f}, {1.0f, 0.0f}}).Evaluate(0.25f), 3.0f);
}

TEST(OverLifeTest, GradientsBlendOrHoldBetweenKeys) {
    // Alpha blends like the colour channels: 0.25 is halfway between the keys, so alpha goes from
    // 1 to 0.5. Outside the keys the nearest one holds.
    ColorGradient blend{{0.0f, Color(0, 0, 0, 1)}, {0.5f, Color(1, 0.5f, 0, 0)}};
    EXPECT_EQ(blend.Evaluate(0.25f), Color(0.5f, 0.25f, 0, 0.5f));
    EXPECT_EQ(blend.Evaluate(0.9f), Color(1, 0.5f, 0, 0));
    EXPECT_EQ(blend.Evaluate(-1.0f), Color(0, 0, 0, 1));
    // An empty gradient gives white, which leaves a colour unchanged when multiplied by it.
    EXPECT_EQ(ColorGradient().Evaluate(0.5f), Color::White());

    // A single colour, as a hex string or four numbers, is a constant gradient. An array can
    // therefore be either one colour or a list of keys, told apart by its elements.
    EXPECT_EQ(ColorGradient::Decode(nlohmann::json::parse("\"#ff0000\"")).Evaluate(0.7f), Color(1, 0, 0, 1));
    EXPECT_EQ(ColorGradient::Decode(nlohmann::json::parse("[1, 1, 0, 1]")).Evaluate(0.7f), Color(1, 1, 0, 1));
    auto fade = ColorGradient::Decode(
        nlohmann::json::parse(R"([{"time": 0, "color": "#ffffffff"}, {"time": 1, "color": "#ffffff00"}])"));
    EXPECT_FLOAT_EQ(fade.Evaluate(0.5f).a, 0.5f);
    auto steps = ColorGradient::Decode(nlohmann::json::parse(
        R"({"mode": "fixed", "keys": [{"time": 0, "color": "#ff0000"}, {"time": 0.5, "color": "#0000ff"}]})"));
    // In fixed mode a key's colour holds right up to the next key, and that key takes over exactly
    // at its own time.
    EXPECT_EQ(steps.Evaluate(0.49f), Color(1, 0, 0, 1));
    EXPECT_EQ(steps.Evaluate(0.5f), Color(0, 0, 1, 1));

    // A key without a colour, falling times, an unknown mode with no keys, and an object with an
    // unknown member.
    for (const char* bad : {R"([{"time": 0}])", R"([{"time": 1, "color": "#fff"}, {"time": 0, "color": "#fff"}])",
                            R"({"mode": "smooth", "keys": []})", R"({"colors": []})"}) {
        EXPECT_THROW(ColorGradient::Decode(nlohmann::json::parse(bad)), FieldError) << bad;
    }
}

TEST(Render3DTypesTest, RegisteredTypesReadTheirFieldsFromJson) {
    TypeRegistry registry;
    RegisterRender3DTypes(registry);
    for (const char* name : {"Camera", "Sprite3D", "ProceduralMesh", "LineRenderer", "ParticleEmitter"}) {
        const TypeInfo* type = registry.Find(name);
        // The test ends here if a name is missing, so the lookups further down can use the result
        // of Find unchecked.
        ASSERT_NE(type, nullptr) << name;
        EXPECT_TRUE(type->CanCreate()) << name;
    }
    FieldDecodeContext context;
    // Created without a game object: decoding fields needs only the component and its type.
    auto camera = registry.Find("Camera")->Create();
    auto& cameraType = camera->Type();
    cameraType.Decode(*camera, "projection", "Orthographic", context);
    // A JSON integer must be accepted for a float field.
    cameraType.Decode(*camera, "fieldOfView", 40, context);
    cameraType.Decode(*camera, "viewportRect", nlohmann::json::parse("[0, 0, 0.5, 1]"), context);
    // The cast is unchecked and holds because the component was created under the name Camera.
    auto& c = static_cast<Camera&>(*camera);
    EXPECT_EQ(c.projection, Projection::Orthographic);
    EXPECT_FLOAT_EQ(c.fieldOfView, 40.0f);
    // z is the rectangle's third number, its width.
    EXPECT_FLOAT_EQ(c.viewportRect.z, 0.5f);
    // An unknown enum name has to be refused rather than fall back to a default.
    EXPECT_THROW(cameraType.Decode(*camera, "projection", "Fisheye", context), FieldError);

    auto emitter = registry.Find("ParticleEmitter")->Create();
    const TypeInfo& emitterType = emitter->Type();
    emitterType.Decode(*emitter, "bursts", nlohmann::json::parse("[[0, 30]]"), context);
    emitterType.Decode(*emitter, "simulationSpace", "World", context);
    emitterType.Decode(*emitter, "sizeOverLife", nlohmann::json::parse("[[0, 1], [1, 0]]"), context);
    // The emitter's own type must also find fields declared in its base class.
    emitterType.Decode(*emitter, "color", "#ff000080", context);  // from Renderer3D
    auto& e = static_cast<ParticleEmitter&>(*emitter);
    EXPECT_EQ(e.bursts.size(), 1u);
    EXPECT_EQ(e.simulationSpace, SimulationSpace::World);
    EXPECT_FLOAT_EQ(e.sizeOverLife.Evaluate(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(e.color.r, 1.0f);

    auto line = registry.Find("LineRenderer")->Create();
    line->Type().Decode(*line, "points", nlohmann::json::parse("[[0, 0, 0], [1, 2, 3]]"), context);
    line->Type().Decode(*line, "textureMode", "Tile", context);
    EXPECT_EQ(static_cast<LineRenderer&>(*line).points.size(), 2u);
    EXPECT_EQ(static_cast<LineRenderer&>(*line).textureMode, LineTextureMode::Tile);
}

}  // namespace
}  // namespace Platform
