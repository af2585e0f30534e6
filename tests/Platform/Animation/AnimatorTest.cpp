/*
 * Drives Animator through its state machine, its clips and its sources of time. Most tests set
 * parameters, call Advance with a chosen number of seconds, and then read the state as well as
 * what the clips wrote to the objects. A parameter takes effect at the next Advance or Tick, not
 * when it is set, so the order of these calls matters throughout. The later tests call Tick
 * instead, which takes the elapsed time from a custom source or from the frame loop.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Platform/Animation/Animator.h"
#include "Platform/Core/FrameLoop.h"
#include "Platform/Render/CanvasGroup.h"
#include "Platform/Render/Image.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/RectTransform.h"
#include "support/LogCapture.h"

namespace {

using namespace Platform;
using ::testing::ElementsAre;

// A panel that comes in and goes out the way the screens' do.
constexpr const char* kPanel = R"({
  "parameters": [ {"name": "appear", "type": "trigger"}, {"name": "disappear", "type": "trigger"},
                  {"name": "Damage", "type": "trigger"}, {"name": "open", "type": "bool"},
                  {"name": "count", "type": "int"}, {"name": "x", "type": "float"},
                  {"name": "speed", "type": "float", "default": 1} ],
  "clips": {
    "Hide": {"curves": [{"path": "", "property": "groupAlpha", "curve": {"keys": [[0, 1, -2, -2], [0.5, 0, -2, -2]]}}],
             "events": [{"time": 0.5, "name": "Hidden"}]},
    "Show": {"curves": [{"path": "", "property": "groupAlpha", "curve": {"keys": [[0, 0, 1, 1], [1, 1, 1, 1]]}}],
             "sprites": [{"path": "Icon", "keys": [[0, "UI/Dim"], [0.5, "UI/Lit"]]}]},
    "Idle": {"loop": true, "curves": [{"path": "Icon", "property": "anchoredPosition.x",
                                       "curve": {"keys": [[0, 0, 10, 10], [1, 10, 10, 10]]}}]},
    "Left": {"curves": [{"path": "Icon", "property": "anchoredPosition.x", "curve": {"keys": [[0, -100], [1, -100]]}}]},
    "Right": {"curves": [{"path": "Icon", "property": "anchoredPosition.x", "curve": {"keys": [[0, 100], [1, 100]]}}]}
  },
  "layers": [ { "name": "Base", "default": "Hidden",
    "states": [ {"name": "Hidden", "clip": "Hide"},
                {"name": "Appearing", "clip": "Show", "speedParameter": "speed"},
                {"name": "Shown", "clip": "Idle", "tag": "Complete"},
                {"name": "Lean", "blend": {"parameter": "x", "clips": [{"clip": "Left", "threshold": 0},
                                                                       {"clip": "Right", "threshold": 1}]}},
                {"name": "Counted", "clip": "Idle"},
                {"name": "Hit", "clip": "Show", "tag": "Complete"} ],
    "transitions": [ {"from": "Hidden", "to": "Appearing", "conditions": [{"parameter": "appear"}]},
                     {"from": "Appearing", "to": "Shown", "exitTime": 1},
                     {"from": "Shown", "to": "Hidden", "conditions": [{"parameter": "disappear"}], "duration": 0.25},
                     {"from": "Shown", "to": "Lean", "conditions": [{"parameter": "open"}]},
                     {"from": "Lean", "to": "Shown", "conditions": [{"parameter": "open", "mode": "ifNot"}]},
                     {"from": "Hidden", "to": "Counted",
                      "conditions": [{"parameter": "count", "mode": "greater", "value": 2}]},
                     {"from": "Counted", "to": "Hidden", "exitTime": 0.5,
                      "conditions": [{"parameter": "count", "mode": "equals", "value": 0}]} ],
    "anyState": [ {"to": "Hit", "conditions": [{"parameter": "Damage"}]} ] } ]
})";

// Builds the panel that kPanel animates, with a CanvasGroup on the root and an Image on the child
// "Icon", and leaves it at the start of the default state Hidden. Events are collected by name in
// the order they fire.
class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest() {
        // The clips address these targets by path, so they are in place before the first Advance.
        // A missing target is reported with a warning, as a test further down shows.
        object->AddComponent<CanvasGroup>();
        auto& icon = object->CreateChild("Icon", TransformKind::Rect);
        icon.AddComponent<Image>();
        animator.SetController(AnimatorController::Parse(nlohmann::json::parse(kPanel)));
        subscription = animator.Events().Subscribe([this](const AnimatorEvent& e) { events.emplace_back(e.name); });
        animator.Advance(0.0F);  // the first frame shows the default state
    }

    float Alpha() const { return object->GetComponent<CanvasGroup>()->Alpha(); }
    float IconX() const { return object->Find("Icon")->GetRectTransform()->AnchoredPosition().x; }
    const std::string& Sprite() const { return object->Find("Icon")->GetComponent<Image>()->Sprite(); }

    // The order of these members matters: animator is taken from object, and subscription comes
    // last so that it is destroyed first, while the events vector its callback fills still exists.
    std::unique_ptr<GameObject> object = GameObject::Create("Panel", TransformKind::Rect);
    Animator& animator = object->AddComponent<Animator>();
    std::vector<std::string> events;
    Foundation::Subscription subscription;
};

TEST_F(AnimatorTest, TransitionsAsATable) {
    struct Step {
        const char* what;
        std::function<void(Animator&)> act;
        float seconds;
        const char* state;
        const char* tag;
    };
    auto nothing = [](Animator&) {};
    // The rows run in order on one animator, each starting where the last one stopped. A frame
    // that takes a transition enters the new state at time 0: Appearing gets 0.5 + 0.6 = 1.1 s
    // after its entry frame, which passes its exit time of 1. In the same way the 0.25 s fade
    // starts after the frame that triggers it, so 0.2 s leaves it in Shown and 0.05 s more ends
    // it. The reset row is needed too, because a waiting "appear" would fire as soon as Hidden
    // comes back.
    const std::vector<Step> steps = {
        {"starts in the default state", nothing, 0.1F, "Hidden", ""},
        {"a trigger moves it", [](Animator& a) { a.SetTrigger("appear"); }, 0.1F, "Appearing", ""},
        {"the trigger was used up", nothing, 0.5F, "Appearing", ""},
        {"exit time reached", nothing, 0.6F, "Shown", "Complete"},
        {"a bool holds", [](Animator& a) { a.SetBool("open", true); }, 0.1F, "Lean", ""},
        {"stays while it holds", nothing, 0.1F, "Lean", ""},
        {"ifNot takes it back", [](Animator& a) { a.SetBool("open", false); }, 0.1F, "Shown", "Complete"},
        {"a trigger nothing uses here waits", [](Animator& a) { a.SetTrigger("appear"); }, 0.1F, "Shown", "Complete"},
        {"reset clears it", [](Animator& a) { a.ResetTrigger("appear"); }, 0.1F, "Shown", "Complete"},
        {"a cross-fade keeps the state it leaves", [](Animator& a) { a.SetTrigger("disappear"); }, 0.1F, "Shown",
         "Complete"},
        {"the fade counts from the frame after", nothing, 0.2F, "Shown", "Complete"},
        {"until it ends", nothing, 0.05F, "Hidden", ""},
        {"int not greater yet", [](Animator& a) { a.SetInteger("count", 2); }, 0.1F, "Hidden", ""},
        {"int greater", [](Animator& a) { a.SetInteger("count", 3); }, 0.1F, "Counted", ""},
        {"condition holds before the exit time", [](Animator& a) { a.SetInteger("count", 0); }, 0.3F, "Counted", ""},
        {"and after it", nothing, 0.3F, "Hidden", ""},
        {"any state", [](Animator& a) { a.SetTrigger("Damage"); }, 0.1F, "Hit", "Complete"},
        {"not into itself again", [](Animator& a) { a.SetTrigger("Damage"); }, 0.1F, "Hit", "Complete"},
    };
    for (const auto& step : steps) {
        // The action comes before Advance, so the row's own step already sees the changed
        // parameter.
        step.act(animator);
        animator.Advance(step.seconds);
        EXPECT_EQ(animator.CurrentStateName(), step.state) << step.what;
        EXPECT_EQ(animator.CurrentTag(), step.tag) << step.what;
        // Wrapping one side in a string_view compares the text; two plain char pointers would
        // compare addresses.
        EXPECT_EQ(animator.IsTag("Complete"), std::string_view(step.tag) == "Complete") << step.what;
    }
    // GetBool also reads triggers, which shows whether one is still waiting to be used.
    EXPECT_TRUE(animator.GetBool("Damage")) << "the second Damage had no transition to use it";
    EXPECT_FALSE(animator.GetBool("appear"));
}

TEST_F(AnimatorTest, NormalizedTimeSpeedAndCrossFade) {
    animator.SetTrigger("appear");
    // This step takes the transition and leaves Appearing at time 0, so its 0.1 s does not count
    // in the values below.
    animator.Advance(0.1F);
    animator.SetFloat("speed", 0.5F);
    // At half speed 0.4 s moves the 1 s clip by 0.2. Its alpha curve is y = t, and the sprite
    // changes at 0.5, so the icon is still dim.
    animator.Advance(0.4F);
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), 0.2F);
    EXPECT_FLOAT_EQ(Alpha(), 0.2F);
    EXPECT_EQ(Sprite(), "UI/Dim");
    animator.SetFloat("speed", 2.0F);
    // At double speed 0.25 s adds 0.5, giving 0.7, which is past the sprite key.
    animator.Advance(0.25F);
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), 0.7F);
    EXPECT_EQ(Sprite(), "UI/Lit");
    animator.Advance(0.25F);  // 1.2: on to Shown, whose idle loop starts at 0
    EXPECT_EQ(animator.CurrentStateName(), "Shown");
    animator.Advance(1.5F);
    // Normalized time keeps counting over loops while the clip wraps: 1.5 samples the clip at 0.5,
    // where x is 10 * 0.5 = 5.
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), 1.5F);
    EXPECT_FLOAT_EQ(IconX(), 5.0F) << "a looping state plays its clip again";

    animator.SetTrigger("disappear");
    // A zero step starts the fade without using any of it, so the next step measures from its
    // beginning.
    animator.Advance(0.0F);
    animator.Advance(0.125F);  // halfway through a 0.25 s fade from the idle loop into Hide
    EXPECT_TRUE(animator.IsInTransition());
    // Shown does not animate the alpha, so Hide alone sets it: 1 - 2 * 0.125.
    EXPECT_FLOAT_EQ(Alpha(), 0.75F);
}

TEST_F(AnimatorTest, BlendOfTwoClipsAlongAParameter) {
    animator.SetTrigger("appear");
    animator.Advance(0.1F);
    // This passes the exit time of Appearing and reaches Shown, the state whose transition tests
    // "open".
    animator.Advance(1.0F);
    animator.SetBool("open", true);
    // The blend weight is x between the thresholds 0 and 1, clamped outside them. At 0.25 the icon
    // stands at 0.75 * -100 + 0.25 * 100 = -50.
    const struct {
        float x;
        float iconX;
    } cases[] = {{-1.0F, -100.0F}, {0.0F, -100.0F}, {0.25F, -50.0F}, {0.5F, 0.0F}, {1.0F, 100.0F}, {3.0F, 100.0F}};
    for (const auto& c : cases) {
        animator.SetFloat("x", c.x);
        // In the first pass this step also takes the transition from Shown to Lean, and the
        // blended pose is applied in the same step.
        animator.Advance(0.1F);
        ASSERT_EQ(animator.CurrentStateName(), "Lean");
        EXPECT_FLOAT_EQ(IconX(), c.iconX) << c.x;
    }
}

TEST_F(AnimatorTest, EventsFireOnceAsTheClipPassesThem) {
    animator.Advance(0.25F);
    EXPECT_TRUE(events.empty());
    // The event sits at 0.5, exactly the end of the clip, and fires when the time lands on it. The
    // step after goes beyond the end, where a clip that does not loop holds its last value and
    // sends nothing more.
    animator.Advance(0.25F);
    animator.Advance(0.25F);
    EXPECT_THAT(events, ElementsAre("Hidden"));
    EXPECT_FLOAT_EQ(Alpha(), 0.0F);
}

TEST_F(AnimatorTest, MisnamedParametersWarnOnceNamingObjectAndName) {
    Velmora::Testing::LogCapture log;
    // The same wrong name is used twice but warns once. With the wrong type for "open" and the
    // unknown "missing" that makes three warnings, and the read of "missing" adds none and returns
    // 0.
    animator.SetTrigger("Apear");
    animator.SetTrigger("Apear");
    animator.SetFloat("open", 1.0F);
    animator.SetInteger("missing", 1);
    EXPECT_EQ(animator.GetInteger("missing"), 0);
    EXPECT_EQ(log.Count(Foundation::LogType::Warning), 3);
    EXPECT_EQ(log.CountContaining("'Panel'"), 3);
    EXPECT_EQ(log.CountContaining("SetTrigger: no parameter named \"Apear\""), 1);
    EXPECT_EQ(log.CountContaining("the parameter is a bool, not a float: \"open\""), 1);
    // None of the refused calls may have moved the machine.
    animator.Advance(0.1F);
    EXPECT_EQ(animator.CurrentStateName(), "Hidden");
}

TEST(AnimatorLayers, ALaterLayerOverridesByItsWeightAndMissingTargetsWarn) {
    auto object = GameObject::Create("Gauge", TransformKind::Rect);
    auto& group = object->AddComponent<CanvasGroup>();
    auto& animator = object->AddComponent<Animator>();
    // The capture starts before the controller is set, so a warning raised at that point or during
    // Advance is caught.
    Velmora::Testing::LogCapture log;
    animator.SetController(AnimatorController::Parse(nlohmann::json::parse(R"({
      "clips": {"Off": {"curves": [{"path": "", "property": "groupAlpha", "curve": {"keys": [[0, 0]]}}]},
                "On": {"curves": [{"path": "", "property": "groupAlpha", "curve": {"keys": [[0, 1]]}},
                                  {"path": "Needle", "property": "rotation.z", "curve": {"keys": [[0, 1]]}}]}},
      "layers": [{"states": [{"name": "A", "clip": "Off"}]},
                 {"weight": 0.25, "states": [{"name": "B", "clip": "On"}]}]})")));
    animator.Advance(0.1F);
    // The first layer writes 0 and the second pulls that a quarter of the way to 1: 0 * 0.75 + 1 *
    // 0.25. The missing "Needle" does not stop the clip's other curve.
    EXPECT_FLOAT_EQ(group.Alpha(), 0.25F);
    EXPECT_EQ(log.CountContaining("'Gauge': a clip animates a missing object: \"Needle\""), 1);
}

TEST(AnimatorTime, FollowsATimeSourceOfOurOwn) {
    // Declared before the object, so the source outlives the animator that is given its address.
    struct Music : IAnimationTimeSource {
        double now = 10.0;
        double AnimationTimeNow() const override { return now; }
    } music;
    auto object = GameObject::Create("Beat", TransformKind::Rect);
    auto& animator = object->AddComponent<Animator>();
    animator.SetController(AnimatorController::Parse(nlohmann::json::parse(R"({
      "clips": {"Pulse": {"loop": true, "curves": [{"path": "", "property": "scale.x",
                "curve": {"keys": [[0, 1, 1, 1], [2, 3, 1, 1]]}}]}},
      "layers": [{"states": [{"name": "Pulse", "clip": "Pulse"}]}]})")));
    animator.SetTimeMode(TimeMode::Source);
    animator.SetTimeSource(&music);
    auto tick = [&] { animator.Tick(); };
    animator.Advance(0.0F);
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), 0.0F);
    music.now = 10.5;
    tick();  // the first reading only sets where the source stands
    music.now = 11.0;
    // The source moved by 0.5 s since the last reading, a quarter of the 2 s clip. The scale curve
    // has slope 1 from 1, which gives 1.5.
    tick();
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), 0.25F);
    EXPECT_FLOAT_EQ(object->GetTransform().LocalScale().x, 1.5F);
    music.now = 3.0;  // a restarted song does not run the animation backwards
    // The reading drops from 11 to 3, and the step back is ignored, so the time stays where it
    // was.
    tick();
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), 0.25F);
}

}  // namespace

namespace {

// Ticks animators inside the frame loop's frames, as a scene does.
struct AnimatorDriver : Platform::IFrameParticipant {
    // Plain pointers that own nothing; the animators belong to their objects.
    std::vector<Platform::Animator*> animators;
    void Update() override {
        for (auto* a : animators) {
            a->Tick();
        }
    }
};

TEST(AnimatorTime, ScaledTimeStopsWithTheTimeScaleAndUnscaledGoesOn) {
    using namespace Platform;
    Foundation::FixedStepClock clock;
    ScriptedEventSource events{clock};
    FrameLoop loop{clock, events};
    AnimatorDriver driver;
    loop.AddParticipant(driver);
    // Both animators share one machine, yet each keeps its own playing time, which the different
    // results below depend on. The clip has a length and no curves, so time is all it yields.
    const auto machine = AnimatorController::Parse(nlohmann::json::parse(
        R"({"clips": {"Run": {"length": 10}}, "layers": [{"states": [{"name": "Run", "clip": "Run"}]}]})"));
    auto object = GameObject::Create("Menu", TransformKind::Rect);
    auto& scaled = object->AddComponent<Animator>();
    auto& unscaled = object->AddComponent<Animator>();
    scaled.SetController(machine);
    unscaled.SetController(machine);
    unscaled.SetTimeMode(TimeMode::Unscaled);
    driver.animators = {&scaled, &unscaled};
    loop.Step();  // the first frame shows the start
    AnimationTime::SetTimeScale(0.0F);
    // 60 frames are one second of unscaled time, a tenth of the 10 s clip, while a scale of zero
    // holds the other animator at its start.
    loop.Step(60);
    // The scale is set through a static call and not on this loop, so it is put back before the
    // test ends to keep it out of later tests.
    AnimationTime::SetTimeScale(1.0F);
    EXPECT_FLOAT_EQ(scaled.NormalizedTime(), 0.0F);
    EXPECT_NEAR(unscaled.NormalizedTime(), 0.1F, 1e-4F);
    // The driver is destroyed before the loop, so it is taken out while both still exist.
    loop.RemoveParticipant(driver);
}

}  // namespace
