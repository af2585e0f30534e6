/*
 * Checks how curves, clips and state machines behave when they come from JSON: as settings assets,
 * as resource files and inline in object templates. The asset tests parse text or files through a
 * TemplateLoader whose registry knows the scene, render and animation types, then play the result
 * to see that it works. Broken input has to throw a TemplateError that names both the source and
 * the fault. A last test plays a ClipPlayer by hand, without the loader, to check its end, its
 * events and its wrapping.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Platform/Animation/Animation.h"
#include "Platform/Render/CanvasGroup.h"
#include "Platform/Render/RenderTypes.h"
#include "Platform/Scene/RectTransform.h"
#include "Platform/Templates/TemplateLoader.h"

namespace {

using namespace Platform;

// A settings asset of a game system with a curve field, as the play scene's tuning has.
class TravelSettings : public Reflected<TravelSettings, SettingsAsset> {
public:
    static constexpr std::string_view TypeName = "TravelSettings";
    // The JSON name and the member name differ: assets must say "positionCurve" to fill curve.
    static void DescribeFields(FieldTable<TravelSettings>& table) {
        table.Field("positionCurve", &TravelSettings::curve);
    }
    AnimationCurve curve;
};

// Gives each test a fresh registry and a loader that uses it. The registry is declared first
// because the loader's initializer takes it, and so it is also destroyed last. The types are
// registered in the constructor body, after both members exist but before a test parses anything.
class AnimationAssets : public ::testing::Test {
protected:
    AnimationAssets() {
        RegisterSceneTypes(registry);
        RegisterRenderTypes(registry);
        RegisterAnimationTypes(registry);
        registry.Register<TravelSettings>();
    }
    TypeRegistry registry;
    TemplateLoader loader{ResourceFolder(std::filesystem::temp_directory_path()), registry};
};

TEST_F(AnimationAssets, CurveFieldOfASettingsAssetReadsPastItsLastKey) {
    auto asset = loader.ParseSettings(R"({"type": "TravelSettings",
        "positionCurve": {"keys": [[0, 0, 1, 1], [1, 1, 1, 1]], "postWrap": "linear"}})",
                                      "Travel.json");
    const auto& settings = dynamic_cast<TravelSettings&>(*asset);
    // Both tangents are 1, so the curve is the line y = t. Past the key at 1 the linear wrap gives
    // 1 + 1 * 0.25 = 1.25, where clamping would give 1.
    EXPECT_FLOAT_EQ(settings.curve.Evaluate(1.25F), 1.25F);
}

TEST_F(AnimationAssets, StateMachineAsASettingsAssetIsBuiltBeforeUse) {
    auto asset = loader.ParseSettings(R"({"type": "AnimatorController",
        "parameters": [{"name": "Show", "type": "trigger"}],
        "clips": {"In": {"length": 1}},
        "layers": [{"states": [{"name": "Idle", "clip": "In"}, {"name": "In", "clip": "In", "tag": "Complete"}],
                    "transitions": [{"from": "Idle", "to": "In", "conditions": [{"parameter": "Show"}]}]}]})",
                                      "Panel.json");
    // Ownership moves from the loader's pointer to a shared one, the form SetController is given
    // below. The static_cast relies on the "type" in the JSON above.
    std::shared_ptr<AnimatorController> controller(static_cast<AnimatorController*>(asset.release()));
    // ParseSettings hands the machine over unbuilt, so Build has to come before SetController.
    // Load, used in the next test, returns one already built.
    EXPECT_FALSE(controller->IsBuilt());
    controller->Build();
    auto object = GameObject::Create("Panel", TransformKind::Rect);
    auto& animator = object->AddComponent<Animator>();
    animator.SetController(controller);
    animator.SetTrigger("Show");
    // The transition has no duration, so a single Advance uses the trigger and lands in the tagged
    // state.
    animator.Advance(0.1F);
    EXPECT_TRUE(animator.IsTag("Complete"));
}

TEST_F(AnimationAssets, StateMachineLoadedFromTheResourcesIsBuiltOrNamesItsFile) {
    // The process id keeps test programs running at the same time out of each other's files.
    const auto dir = std::filesystem::temp_directory_path() / ("velmora-anim-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "Animation");
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before Load reads it.
    std::ofstream(dir / "Animation/Good.json")
        << R"({"type": "AnimatorController", "layers": [{"states": [{"name": "Idle", "clip": "C"}]}],
              "clips": {"C": {}}})";
    std::ofstream(dir / "Animation/Bad.json")
        << R"({"type": "AnimatorController", "layers": [{"states": [{"name": "Idle", "clip": "Missing"}]}]})";
    TemplateLoader files(ResourceFolder(dir), registry);
    const auto good = AnimatorController::Load(files, "Animation/Good");
    EXPECT_TRUE(good->IsBuilt());
    EXPECT_EQ(good->FindState(0, "Idle"), 0);
    try {
        (void)AnimatorController::Load(files, "Animation/Bad");
        ADD_FAILURE() << "a machine naming a missing clip was accepted";
    } catch (const TemplateError& error) {
        // The message leads with the name passed to Load, then the path to the faulty state, so a
        // bad file can be found from the text alone.
        EXPECT_THAT(error.what(), ::testing::StartsWith("Animation/Bad: AnimatorController: layers[0]: states[0]"));
        EXPECT_THAT(error.what(), ::testing::HasSubstr("no clip is named \"Missing\""));
    }
    std::filesystem::remove_all(dir);
}

TEST_F(AnimationAssets, InlineStateMachineAndClipsInATemplateAreCheckedWhenItLoads) {
    auto panel = loader.Parse(R"({"name": "Panel", "rect": {}, "components": [
        {"type": "CanvasGroup"},
        {"type": "Animator", "timeMode": "unscaled", "controller": {
            "clips": {"Fade": {"curves": [{"path": "", "property": "groupAlpha", "curve": {"keys": [[0, 0.5]]}}]}},
            "layers": [{"states": [{"name": "Fade", "clip": "Fade"}]}]}},
        {"type": "ClipPlayer", "clip": {"curves": [{"path": "", "property": "size.x", "curve": {"keys": [[0, 7]]}}]}}]})",
                              "Panel.json");
    // The checks run on a clone, so the controller, the time mode and the clip have to survive
    // copying as well as parsing.
    auto copy = panel->Clone();
    auto* animator = copy->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->GetTimeMode(), TimeMode::Unscaled);
    // An Advance of zero seconds still applies the values at the clip's start.
    animator->Advance(0.0F);
    EXPECT_FLOAT_EQ(copy->GetComponent<CanvasGroup>()->Alpha(), 0.5F);
    // Play applies the first key at once: the size is checked with no Advance in between.
    copy->GetComponent<ClipPlayer>()->Play();
    EXPECT_FLOAT_EQ(copy->GetRectTransform()->SizeDelta().x, 7.0F);

    // Each controller has one fault, paired with a part of the message it must cause. In the int
    // case the condition gives no mode, so the default "if" applies, which an int parameter does
    // not support.
    const struct {
        const char* controller;
        const char* message;
    } broken[] = {
        {R"({"layers": [{"states": [{"name": "A", "clip": "Nope"}]}]})", "no clip is named \"Nope\""},
        {R"({"clips": {"C": {}}, "layers": [{"states": [{"name": "A", "clip": "C"}],
             "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "go"}]}]}]})",
         "no parameter is named \"go\""},
        {R"({"parameters": [{"name": "n", "type": "int"}], "clips": {"C": {}},
             "layers": [{"states": [{"name": "A", "clip": "C"}],
             "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "n"}]}]}]})",
         "\"n\" (int parameter) cannot be tested with \"if\""},
        {R"({"clips": {"C": {}}, "layers": [{"states": [{"name": "A", "clip": "C"}],
             "transitions": [{"from": "A", "to": "A"}]}]})",
         "a transition needs conditions or an exit time"},
        {R"({"clips": {"C": {"curves": [{"path": "", "property": "colour.a", "curve": {"keys": []}}]}}})",
         "clips.C: curves[0]: expected a property"},
        {R"({"layers": [{"states": []}]})", "a layer has at least one state"},
    };
    for (const auto& b : broken) {
        // The faulty controller is spliced into an otherwise minimal template, so the error has to
        // come from loading the template and not from a later Advance.
        const std::string text =
            std::string(R"({"rect": {}, "components": [{"type": "Animator", "controller": )") + b.controller + "}]}";
        try {
            (void)loader.Parse(text, "Broken.json");
            ADD_FAILURE() << b.controller << " was accepted";
        } catch (const TemplateError& error) {
            EXPECT_THAT(error.what(), ::testing::HasSubstr(b.message));
            EXPECT_THAT(error.what(), ::testing::HasSubstr("Broken.json"));
        }
    }
}

TEST(ClipPlayerTest, OneShotEndsOnceAndLoopsWrap) {
    auto object = GameObject::Create("Star", TransformKind::Rect);
    auto& player = object->AddComponent<ClipPlayer>();
    // The scale curve is a straight line of slope 2, so its value at 0.3 s is 0.6. The active flag
    // holds 1 until the key at 0.5, which is also where the clip ends.
    player.clip = FieldCodec<AnimationClip>::Decode(nlohmann::json::parse(R"({
        "curves": [{"path": "", "property": "scale.x", "curve": {"keys": [[0, 0, 2, 2], [0.5, 1, 2, 2]]}},
                   {"path": "", "property": "active", "curve": {"keys": [{"time": 0, "value": 1, "constant": true},
                                                                       [0.5, 0]]}}],
        "events": [{"time": 0.25, "name": "Sparkle"}]})"));
    std::vector<std::string> heard;
    auto a = player.Completed().Subscribe([&](auto&) { heard.emplace_back("end"); });
    auto b = player.Events().Subscribe([&](std::string_view e) { heard.emplace_back(e); });
    player.Play();
    player.Advance(0.3F);
    EXPECT_FLOAT_EQ(object->GetTransform().LocalScale().x, 0.6F);
    EXPECT_TRUE(object->ActiveSelf());
    player.Advance(0.3F);
    // The clip already ended during the step before, at 0.6 of 0.5 s. This extra step shows that
    // "end" is not sent twice.
    player.Advance(0.3F);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_FALSE(object->ActiveSelf()) << "the active flag follows its curve";
    EXPECT_THAT(heard, ::testing::ElementsAre("Sparkle", "end"));

    heard.clear();
    player.clip.loop = true;
    player.Play();
    player.Advance(0.4F);
    player.Advance(0.4F);  // 0.8 wraps to 0.3, passing the event again
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_NEAR(player.Time(), 0.3F, 1e-5F);
    // There is no "end" here: a looping clip wraps without reporting completion.
    EXPECT_THAT(heard, ::testing::ElementsAre("Sparkle", "Sparkle"));
}

}  // namespace
