#include "Platform/Render3D/Render3D.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/TypeRegistry.h"

#include <gtest/gtest.h>

namespace Platform {
namespace {

TEST(OverLifeTest, StraightSegmentsBetweenKeysAndFlatOutside) {
    FloatOverLife curve{{0.2f, 1.0f}, {0.6f, 3.0f}, {1.0f, 2.0f}};
    const std::pair<float, float> cases[] = {{0.0f, 1.0f}, {0.2f, 1.0f}, {0.4f, 2.0f}, {0.6f, 3.0f},
                                             {0.8f, 2.5f}, {1.0f, 2.0f}, {1.5f, 2.0f}};
    for (auto [t, expected] : cases) EXPECT_FLOAT_EQ(curve.Evaluate(t), expected) << "t = " << t;
    EXPECT_FLOAT_EQ(FloatOverLife().Evaluate(0.5f), 1.0f);

    ColorOverLife gradient{{0.0f, Color(0, 0, 0, 1)}, {0.5f, Color(1, 0.5f, 0, 0)}};
    EXPECT_EQ(gradient.Evaluate(0.25f), Color(0.5f, 0.25f, 0, 0.5f));
    EXPECT_EQ(gradient.Evaluate(0.9f), Color(1, 0.5f, 0, 0));
}

TEST(OverLifeTest, DecodedFromTemplateJson) {
    struct Case {
        const char* json;
        float t;
        float expected;
    };
    const Case floats[] = {{"0.5", 0.3f, 0.5f}, {"[[0, 1], [1, 0]]", 0.25f, 0.75f}};
    for (const Case& c : floats) {
        EXPECT_FLOAT_EQ(FloatOverLife::Decode(nlohmann::json::parse(c.json)).Evaluate(c.t), c.expected) << c.json;
    }
    EXPECT_THROW(FloatOverLife::Decode(nlohmann::json::parse("[[1, 0], [0, 1]]")), FieldError);
    EXPECT_THROW(FloatOverLife::Decode(nlohmann::json::parse("\"fast\"")), FieldError);

    EXPECT_EQ(ColorOverLife::Decode(nlohmann::json::parse("\"#ff0000\"")).Evaluate(0.7f), Color(1, 0, 0, 1));
    EXPECT_EQ(ColorOverLife::Decode(nlohmann::json::parse("[1, 1, 0, 1]")).Evaluate(0.7f), Color(1, 1, 0, 1));
    auto gradient = ColorOverLife::Decode(
        nlohmann::json::parse(R"([{"time": 0, "color": "#ffffffff"}, {"time": 1, "color": "#ffffff00"}])"));
    EXPECT_FLOAT_EQ(gradient.Evaluate(0.5f).a, 0.5f);
    EXPECT_THROW(ColorOverLife::Decode(nlohmann::json::parse(R"([{"time": 0}])")), FieldError);
}

TEST(Render3DTypesTest, RegisteredTypesReadTheirFieldsFromJson) {
    TypeRegistry registry;
    RegisterRender3DTypes(registry);
    for (const char* name : {"Camera", "Sprite3D", "ProceduralMesh", "LineRenderer", "ParticleEmitter"}) {
        const TypeInfo* type = registry.Find(name);
        ASSERT_NE(type, nullptr) << name;
        EXPECT_TRUE(type->CanCreate()) << name;
    }
    FieldDecodeContext context;
    auto camera = registry.Find("Camera")->Create();
    auto& cameraType = camera->Type();
    cameraType.Decode(*camera, "projection", "Orthographic", context);
    cameraType.Decode(*camera, "fieldOfView", 40, context);
    cameraType.Decode(*camera, "viewportRect", nlohmann::json::parse("[0, 0, 0.5, 1]"), context);
    auto& c = static_cast<Camera&>(*camera);
    EXPECT_EQ(c.projection, Projection::Orthographic);
    EXPECT_FLOAT_EQ(c.fieldOfView, 40.0f);
    EXPECT_FLOAT_EQ(c.viewportRect.z, 0.5f);
    EXPECT_THROW(cameraType.Decode(*camera, "projection", "Fisheye", context), FieldError);

    auto emitter = registry.Find("ParticleEmitter")->Create();
    const TypeInfo& emitterType = emitter->Type();
    emitterType.Decode(*emitter, "bursts", nlohmann::json::parse("[[0, 30]]"), context);
    emitterType.Decode(*emitter, "simulationSpace", "World", context);
    emitterType.Decode(*emitter, "sizeOverLife", nlohmann::json::parse("[[0, 1], [1, 0]]"), context);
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
