/*
 * Counts the heap allocations made by 600 frames of animator, tween and curve work and expects
 * none. A state machine parsed from kMachine drives one object tree, endless tweens run beside it,
 * and a decoded curve is sampled directly. Parsing, subscribing and filling the vectors all happen
 * before the count starts, and a warm-up run comes first. The checks after the count show that the
 * animations were really running, since an idle scene would prove nothing.
 */
#include <gtest/gtest.h>

#include "Platform/Animation/Animation.h"
#include "Platform/Render/CanvasGroup.h"
#include "Platform/Render/Image.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/RectTransform.h"
#include "support/CountingAllocator.h"

namespace {

using namespace Platform;
using Velmora::Testing::AllocationsDuring;

// Looping states, a blend, a second layer, events every pass and a cross-fade back and forth.
constexpr const char* kMachine = R"({
  "parameters": [{"name": "x", "type": "float"}, {"name": "flip", "type": "bool"}],
  "clips": {
    "Pulse": {"loop": true, "events": [{"time": 0.1, "name": "Beat"}],
              "curves": [{"path": "", "property": "scale.x", "curve": {"keys": [[0, 1], [0.25, 1.2], [0.5, 1]]}},
                         {"path": "Icon", "property": "color.a", "curve": {"keys": [[0, 1], [0.5, 0.5]]}}],
              "sprites": [{"path": "Icon", "keys": [[0, "UI/Gallery/Frames/PulseFrame0"], [0.25, "UI/Gallery/Frames/PulseFrame1"]]}]},
    "Left": {"loop": true, "curves": [{"path": "Icon", "property": "anchoredPosition.x", "curve": {"keys": [[0, -9], [1, -8]]}}]},
    "Right": {"loop": true, "curves": [{"path": "Icon", "property": "anchoredPosition.x", "curve": {"keys": [[0, 9], [1, 8]]}}]},
    "Glow": {"loop": true, "curves": [{"path": "", "property": "groupAlpha",
             "curve": {"keys": [{"time": 0, "value": 0.5, "outWeight": 0.8, "weighted": "out"}, [1, 1]]}}]}
  },
  "layers": [
    {"states": [{"name": "Pulse", "clip": "Pulse"},
                {"name": "Lean", "blend": {"parameter": "x", "clips": [{"clip": "Left", "threshold": 0},
                                                                       {"clip": "Right", "threshold": 1}]}}],
     "transitions": [{"from": "Pulse", "to": "Lean", "conditions": [{"parameter": "flip"}], "duration": 0.2},
                     {"from": "Lean", "to": "Pulse", "conditions": [{"parameter": "flip", "mode": "ifNot"}],
                      "duration": 0.2}]},
    {"weight": 0.5, "states": [{"name": "Glow", "clip": "Glow"}]}]
})";

TEST(AnimationAllocation, SteadyFramesOfAnimatorsTweensAndCurvesAllocateNothing) {
    Foundation::FixedStepClock clock;
    ScriptedEventSource events{clock};
    FrameLoop loop{clock, events};
    TweenService tweens{loop};

    auto root = GameObject::Create("Panel", TransformKind::Rect);
    root->AddComponent<CanvasGroup>();
    auto& icon = root->CreateChild("Icon", TransformKind::Rect);
    auto& image = icon.AddComponent<Image>();
    auto& animator = root->AddComponent<Animator>();
    animator.SetController(AnimatorController::Parse(nlohmann::json::parse(kMachine)));
    int beats = 0;
    auto heard = animator.Events().Subscribe([&](const AnimatorEvent&) { ++beats; });

    auto other = GameObject::Create("Marker", TransformKind::Rect);
    auto& group = other->AddComponent<CanvasGroup>();
    auto& fill = other->AddComponent<Image>();
    std::vector<Tween> running;
    // With loops = 0 the three tweens are still active at the last check, although a pass of each
    // takes well under a second and the run covers 720 frames.
    running.push_back(tweens.Play(Tweens::Move(other->GetTransform(), {10, 0, 0}, 0.5F, Ease::InOutBack),
                                  {.loops = 0, .loopMode = LoopMode::Yoyo}));
    running.push_back(tweens.Play(Tweens::Fade(group, 0.0F, 0.3F, Ease::OutBounce), {.loops = 0}));
    std::vector<TweenStep> sequence;
    sequence.push_back(Tweens::Fill(fill, 1.0F, 0.2F, Ease::InElastic));
    sequence.push_back(Tweens::Interval(0.1F));
    // This step targets the Icon's Image, which the Pulse clip animates as well.
    sequence.push_back(Tweens::Fade(image, 0.2F, 0.2F).Delay(0.05F));
    running.push_back(tweens.Sequence(std::move(sequence), {.loops = 0, .time = TimeMode::Unscaled}));

    const auto curve = FieldCodec<AnimationCurve>::Decode(nlohmann::json::parse(
        R"({"keys": [[0, 0, 0, 1], {"time": 1, "value": 1, "inWeight": 0.7, "weighted": "in"}, [2, 3]],
            "postWrap": "linear"})"));
    float sink = 0.0F;

    int frame = 0;
    // The frame counter lives outside the lambda, so the measured run continues from frame 120
    // instead of restarting the pattern.
    auto runFrames = [&](int count) {
        for (int i = 0; i < count; ++i, ++frame) {
            // flip is false for frames 0 to 44, true for 45 to 89 and false again from 90, which
            // sends the machine to Lean and back.
            animator.SetBool("flip", frame / 45 % 2 == 1);
            animator.SetFloat("x", static_cast<float>(frame % 60) / 60.0F);
            loop.Step();
            animator.Advance(1.0F / 60.0F);
            // The sample time sweeps 0 to 3.98: through the weighted segment, the plain one, and
            // past the last key at 2, where the linear wrap applies.
            sink += curve.Evaluate(static_cast<float>(frame % 200) / 50.0F);
        }
    };
    // A 0.2 s fade lasts about 12 frames, so those begun near frames 45 and 90 both finish within
    // these 120.
    runFrames(120);  // warm: every state and cross-fade seen once
    const auto allocations = AllocationsDuring([&] { runFrames(600); });
    EXPECT_EQ(allocations, 0U);
    EXPECT_GT(beats, 10);
    EXPECT_EQ(tweens.ActiveCount(), 3U);
    EXPECT_TRUE(std::isfinite(sink));
    // Searching backwards from position 0 can match just at the start, so this is a prefix test
    // that accepts either sprite frame.
    EXPECT_EQ(image.Sprite().rfind("UI/Gallery/Frames/PulseFrame", 0), 0U);
}

}  // namespace
