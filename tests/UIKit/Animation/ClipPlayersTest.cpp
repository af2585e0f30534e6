// UIAnimation and UIAnimation2: where the clip is after each step, and when they say they are done.
#include <vector>

#include "Platform/Animation/Animator.h"
#include "Platform/Animation/AnimatorController.h"
#include "Platform/Scene/RectTransform.h"
#include "UIKit/Animation/UIAnimation.h"
#include "UIKit/Animation/UIAnimation2.h"
#include "UIKit/Support/UIKitHarness.h"

namespace UIKitTests {
namespace {

// anchoredPosition.x from 0 to 100 over one second, linearly.
Platform::AnimationClip Slide(bool loop = false) {
    Platform::AnimationClip clip;
    clip.length = 1.0F;
    clip.loop = loop;
    // The curve runs from 0 at time 0 to 100 at time 1, so while a clip plays x is a hundred times
    // the clip time: 0.25 s gives 25. The tests read the clip's position from the object this way.
    clip.curves.push_back({"", Platform::ClipProperty::AnchoredX, Platform::AnimationCurve::Linear(0, 0, 1, 100), -1});
    return clip;
}

class ClipPlayers : public UIKitTest {
protected:
    // Each call creates another child, so a test that needs the same object twice has to keep the
    // reference.
    Platform::GameObject& Object() { return canvas_->Owner().CreateChild("Animated", Platform::TransformKind::Rect); }
    static float X(const Platform::Component& c) { return c.Owner().GetRectTransform()->AnchoredPosition().x; }
};

// The seconds are added to the time already played, not counted from the start; x and done are
// what must hold after that step.
struct Step {
    float seconds;
    float x;
    bool done;
};

TEST_F(ClipPlayers, UIAnimationPlaysAClipThatDoesNotLoopOnceThenSaysDone) {
    auto& animation = Object().AddComponent<UIKit::UIAnimation>();
    // With automatic play off, the explicit Play() below is the only start. The host is not
    // stepped in this test, so Advance alone moves the clock.
    animation.playAutomatically = false;
    animation.SetAnimationClip(Slide());
    int plays = 0;
    int dones = 0;
    auto a = animation.OnPlay().Subscribe([&](const Foundation::Unit&) { ++plays; });
    auto b = animation.OnDone().Subscribe([&](const Foundation::Unit&) { ++dones; });
    animation.Play();
    EXPECT_EQ(plays, 1);
    // The running times are 0.25, 0.75, 1.0 and 2.0 s. The last step goes well past the end and
    // must neither move x beyond 100 nor raise done again.
    const Step steps[] = {{0.25F, 25.0F, false}, {0.5F, 75.0F, false}, {0.25F, 100.0F, true}, {1.0F, 100.0F, true}};
    for (const Step& s : steps) {
        animation.Advance(s.seconds);
        EXPECT_FLOAT_EQ(X(animation), s.x) << s.seconds;
        EXPECT_EQ(animation.IsDone(), s.done) << s.seconds;
    }
    EXPECT_EQ(dones, 1);
    EXPECT_FALSE(animation.IsPlaying());

    animation.Play();  // from the start again
    // Play() puts the object back at the first pose itself, before any Advance.
    EXPECT_FLOAT_EQ(X(animation), 0.0F);
    EXPECT_TRUE(animation.IsPlaying());
}

TEST_F(ClipPlayers, UIAnimationLoopsUntilStopped) {
    auto& animation = Object().AddComponent<UIKit::UIAnimation>();
    animation.SetAnimationClip(Slide(true));
    int dones = 0;
    auto b = animation.OnDone().Subscribe([&](const Foundation::Unit&) { ++dones; });
    host_.Step();  // wakes and plays by itself
    ASSERT_TRUE(animation.IsPlaying());
    // The first frame has already moved the clock, so the check is relative. Adding 2.5 s to a
    // one-second loop drops two passes and leaves the earlier time plus 0.5.
    const float before = animation.Time();
    animation.Advance(2.5F);
    EXPECT_NEAR(animation.Time(), before + 0.5F, 1e-4) << "two whole passes and a half";
    EXPECT_NEAR(X(animation), animation.Time() * 100.0F, 1e-3);
    EXPECT_EQ(dones, 0);
    // Passing the end of a loop is not being done; stopping is. The second Stop() finds nothing
    // playing and must not raise done again.
    animation.Stop();
    animation.Stop();
    EXPECT_EQ(dones, 1);
    EXPECT_FALSE(animation.IsPlaying());
}

TEST_F(ClipPlayers, UIAnimationRemovesAStateMachineOnItsObject) {
    Platform::GameObject& object = Object();
    object.AddComponent<Platform::Animator>();
    object.AddComponent<UIKit::UIAnimation>();
    // The warning and the removal are both looked for after a frame, and the name in the message
    // is the one Object() gives.
    host_.Step();
    EXPECT_TRUE(Warned("UIAnimation : Animated has a state machine attached, which must be deleted; it is removed."));
    EXPECT_EQ(object.GetComponent<Platform::Animator>(), nullptr);
}

struct RunCase {
    const char* name;
    bool reverse;
    std::vector<Step> steps;
};

class UIAnimation2Runs : public ClipPlayers, public ::testing::WithParamInterface<RunCase> {};

TEST_P(UIAnimation2Runs, EndsAtItsEndAndCompletesOnce) {
    const RunCase& c = GetParam();
    auto& animation = Object().AddComponent<UIKit::UIAnimation2>();
    // The component is enabled only during a run, so Enabled() also tells whether one is going on.
    EXPECT_FALSE(animation.Enabled());
    int completions = 0;
    animation.Animate(Slide(), c.reverse, [&] { ++completions; });
    EXPECT_TRUE(animation.Enabled());
    // Animate shows the starting pose at once: x is 100 for a reversed run, whose clip time counts
    // down from 1 to 0.
    EXPECT_FLOAT_EQ(X(animation), c.reverse ? 100.0F : 0.0F);
    for (const Step& s : c.steps) {
        animation.Advance(s.seconds);
        EXPECT_FLOAT_EQ(X(animation), s.x) << s.seconds;
        EXPECT_EQ(completions, s.done ? 1 : 0) << s.seconds;
    }
    EXPECT_FALSE(animation.Enabled());
    EXPECT_FLOAT_EQ(animation.Time(), c.reverse ? 0.0F : 1.0F);
}

// Forwards reaches 1.25 s and is held at 1, so x is 100. Reverse goes through 0.75 to 0, and its
// extra second checks that a finished run does not complete twice.
INSTANTIATE_TEST_SUITE_P(
    Cases, UIAnimation2Runs,
    ::testing::Values(RunCase{"Forwards", false, {{0.5F, 50.0F, false}, {0.75F, 100.0F, true}}},
                      RunCase{"Reverse", true, {{0.25F, 75.0F, false}, {0.75F, 0.0F, true}, {1.0F, 0.0F, true}}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(ClipPlayers, UIAnimation2HandedAnotherClipCompletesTheFirstRun) {
    auto& animation = Object().AddComponent<UIKit::UIAnimation2>();
    std::vector<int> done;
    animation.Animate(Slide(), [&] { done.push_back(1); });
    animation.Advance(0.5F);
    animation.Animate(Slide(), true, [&] { done.push_back(2); });
    // The first completion is called inside the second Animate, halfway through its clip, so a
    // caller waiting for it is not left hanging.
    EXPECT_EQ(done, std::vector<int>{1});
    host_.Step(70);  // on the frame time: a second is 60 frames
    EXPECT_EQ(done, (std::vector<int>{1, 2}));
    EXPECT_FLOAT_EQ(X(animation), 0.0F);
}

}  // namespace
}  // namespace UIKitTests
