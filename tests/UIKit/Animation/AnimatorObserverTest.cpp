// The animator observer on a real state machine: a trigger's completion arrives when the machine
// reaches a state tagged "Complete" after leaving the one it was in, never before, once.
#include <nlohmann/json.hpp>

#include "Platform/Animation/Animator.h"
#include "Platform/Animation/AnimatorController.h"
#include "UIKit/Animation/UIAnimatorObserver.h"
#include "UIKit/Support/UIKitHarness.h"

namespace UIKitTests {
namespace {

// Idle (tagged Complete) --appear--> Showing (0.1 s) --> Shown (Complete)
// any state --disappear--> Hiding (0.1 s) --> Hidden (Complete)
// "spin" is a trigger that leads nowhere; "open" is a bool.
const char* const kMachine = R"({
  "parameters": [ { "name": "appear", "type": "trigger" }, { "name": "disappear", "type": "trigger" },
                  { "name": "spin", "type": "trigger" }, { "name": "open", "type": "bool" } ],
  "clips": { "Still": { "length": 0.1, "curves": [] } },
  "layers": [ { "name": "Base", "default": "Idle",
    "states": [ { "name": "Idle", "clip": "Still", "tag": "Complete" },
                { "name": "Showing", "clip": "Still" },
                { "name": "Shown", "clip": "Still", "tag": "Complete" },
                { "name": "Hiding", "clip": "Still" },
                { "name": "Hidden", "clip": "Still", "tag": "Complete" } ],
    "transitions": [ { "from": "Idle", "to": "Showing", "conditions": [ { "parameter": "appear" } ] },
                     { "from": "Showing", "to": "Shown", "exitTime": 1 },
                     { "from": "Hiding", "to": "Hidden", "exitTime": 1 } ],
    "anyState": [ { "to": "Hiding", "conditions": [ { "parameter": "disappear" } ] } ] } ]
})";

class AnimatorObserver : public UIKitTest {
protected:
    AnimatorObserver() {
        Platform::GameObject& object = canvas_->Owner().CreateChild("Animated", Platform::TransformKind::Rect);
        animator_ = &object.AddComponent<Platform::Animator>();
        animator_->SetController(Platform::AnimatorController::Parse(nlohmann::json::parse(kMachine)));
        observer_ = &object.AddComponent<UIKit::UIAnimatorObserver>();
    }

    // Frames stepped until the completion came (or -1 within `limit`), and how often it came.
    std::pair<int, int> Run(std::string_view trigger, int limit = 30) {
        int calls = 0;
        int at = -1;
        observer_->Animate(trigger, [&] { ++calls; });
        for (int frame = 0; frame <= limit; ++frame) {
            if (calls > 0 && at < 0) {
                at = frame;
            }
            host_.Step();
        }
        return {at, calls};
    }

    Platform::Animator* animator_ = nullptr;
    UIKit::UIAnimatorObserver* observer_ = nullptr;
};

TEST_F(AnimatorObserver, CompletesOnTheCompleteTagAfterTheAnimationNotBefore) {
    const auto [at, calls] = Run("appear");
    EXPECT_EQ(calls, 1);
    // 0.1 s of "Showing" at 60 frames a second.
    EXPECT_GE(at, 6);
    EXPECT_LE(at, 8);
    EXPECT_EQ(animator_->CurrentStateName(), "Shown");
    EXPECT_FALSE(observer_->Enabled()) << "it stops watching once done";
}

TEST_F(AnimatorObserver, IsNotFooledByTheCompleteStateItStartsIn) {
    int calls = 0;
    observer_->Animate("appear", [&] { ++calls; });
    host_.Step();
    EXPECT_EQ(animator_->CurrentStateName(), "Showing");
    EXPECT_EQ(calls, 0);
    for (int i = 0; i < 3 && animator_->CurrentStateName() == "Showing"; ++i) {
        host_.Step();
        EXPECT_EQ(calls, 0) << "Showing carries no Complete tag";
    }
}

struct TriggerCase {
    const char* name;
    const char* trigger;
    bool warns;
    bool completesAtOnce;
    bool completesLater;
};

class AnimatorObserverTriggers : public AnimatorObserver, public ::testing::WithParamInterface<TriggerCase> {};

TEST_P(AnimatorObserverTriggers, TriggersThatAreMissingOrGoNowhere) {
    const TriggerCase& c = GetParam();
    int calls = 0;
    observer_->Animate(c.trigger, [&] { ++calls; });
    EXPECT_EQ(Warned("There is no trigger in the animator."), c.warns);
    EXPECT_EQ(calls, c.completesAtOnce ? 1 : 0);
    host_.Step(30);
    EXPECT_EQ(calls, c.completesAtOnce || c.completesLater ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, AnimatorObserverTriggers,
                         ::testing::Values(TriggerCase{"Missing", "vanish", true, true, false},
                                           // A parameter that leads to no state never completes.
                                           TriggerCase{"LeadsNowhere", "spin", false, false, false},
                                           TriggerCase{"FromAnyState", "disappear", false, false, true}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(AnimatorObserver, ASecondAnimationCompletesTheFirstAtOnce) {
    std::vector<std::string> done;
    observer_->Animate("appear", [&] { done.push_back("appear"); });
    host_.Step(2);
    observer_->Animate("disappear", [&] { done.push_back("disappear"); });
    EXPECT_EQ(done, (std::vector<std::string>{"appear"}));
    host_.Step(30);
    EXPECT_EQ(done, (std::vector<std::string>{"appear", "disappear"}));
    EXPECT_EQ(animator_->CurrentStateName(), "Hidden");
}

TEST_F(AnimatorObserver, WithoutACompletionItOnlySetsTheTrigger) {
    observer_->Animate("appear", {});
    EXPECT_FALSE(observer_->Enabled());
    host_.Step(30);
    EXPECT_EQ(animator_->CurrentStateName(), "Shown");
}

// A view whose object has a state machine plays through an observer it adds itself, and a
// machine written in a template answers in the very frame the view is made.
TEST_F(AnimatorObserver, AViewAddsOneForItsStateMachine) {
    Platform::GameObject& object = canvas_->Owner().CreateChild("View", Platform::TransformKind::Rect);
    object.AddComponent<Platform::Animator>().SetController(
        Platform::AnimatorController::Parse(nlohmann::json::parse(kMachine)));
    auto& view = object.AddComponent<UIKit::UIView>();
    view.Initialize();
    ASSERT_NE(dynamic_cast<UIKit::UIAnimatorObserver*>(view.AnimatorObserver()), nullptr);
    bool done = false;
    view.Animate("appear", [&] { done = true; });
    host_.Step(30);
    EXPECT_TRUE(done);
}

}  // namespace
}  // namespace UIKitTests
