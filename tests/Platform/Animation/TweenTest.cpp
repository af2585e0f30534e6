/*
 * Advances tweens by hand and compares what they write to their targets with values worked out
 * from the elapsed time. The tests tick the fixture's service directly with chosen steps, except
 * the last, which lets the frame loop do the ticking. A tween is cancelled when its handle goes
 * away unless an owner has taken it over, so handles are kept in locals or a vector while time
 * passes. Callbacks write to locals by reference, so those locals are declared before the handle.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Animation/Tween.h"
#include "Platform/Render/CanvasGroup.h"
#include "Platform/Render/Image.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/RectTransform.h"

namespace {

using namespace Platform;
using ::testing::ElementsAre;

// Members are built in declaration order and the loop and the service take the ones before them,
// so the order must stay. Destruction runs backwards: the object goes before the service.
class TweenTest : public ::testing::Test {
protected:
    Foundation::FixedStepClock clock;
    ScriptedEventSource events{clock};
    FrameLoop loop{clock, events};
    TweenService tweens{loop};
    std::unique_ptr<GameObject> object = GameObject::Create("Panel", TransformKind::Rect);
    std::vector<std::string> log;

    // Dereferences the object, so it must not be called once a test has reset it.
    Transform& T() { return object->GetTransform(); }
    static float X(const Transform& t) { return t.LocalPosition().x; }
};

TEST_F(TweenTest, MovesFromWhereTheTargetIsWhenItStarts) {
    T().SetLocalPosition({2, 0, 0});
    auto tween = tweens.Play(Tweens::Move(T(), {10, 0, 0}, 1.0F));
    int completed = 0;
    auto s = tween.Completed().Subscribe([&](auto&) { ++completed; });
    // A quarter of the way from 2 to 10 is 2 + 8 * 0.25 = 4; starting from 0 would give 2.5.
    tweens.Tick(0.25F, 0.25F);
    EXPECT_FLOAT_EQ(X(T()), 4.0F);
    // 1.25 s against a duration of 1 s: the overshoot must stop at the end value, and the further
    // tick must not complete the tween again.
    tweens.Tick(1.0F, 1.0F);
    EXPECT_FLOAT_EQ(X(T()), 10.0F);
    tweens.Tick(1.0F, 1.0F);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(tween.IsPlaying());
    EXPECT_EQ(tweens.ActiveCount(), 0U);
}

TEST_F(TweenTest, DelaysLoopsAndYoyo) {
    const struct {
        const char* name;
        TweenOptions options;
        // Set on the step itself and added to the delay in the options: 0.5 + 0.25 = 0.75 s pass
        // before the first write.
        float stepDelay;
        std::vector<float> ticks;
        float expected;
        bool playing;
    } cases[] = {
        {"untouched during the delays", {.delay = 0.5F}, 0.25F, {0.7F}, -1.0F, true},
        {"both delays pass", {.delay = 0.5F}, 0.25F, {0.7F, 0.3F}, 0.25F, true},
        {"restart: second pass", {.loops = 3}, 0.0F, {1.25F}, 0.25F, true},
        {"yoyo: on its way back", {.loops = 3, .loopMode = LoopMode::Yoyo}, 0.0F, {1.25F}, 0.75F, true},
        {"yoyo: third pass forward", {.loops = 3, .loopMode = LoopMode::Yoyo}, 0.0F, {1.0F, 1.0F, 0.5F}, 0.5F, true},
        {"three passes end", {.loops = 3}, 0.0F, {1.0F, 1.0F, 1.0F}, 1.0F, false},
        {"for ever", {.loops = 0}, 0.0F, {10.0F, 10.0F, 0.5F}, 0.5F, true},
    };
    // At 1.25 s a one-second pass is 0.25 into its second run: restarting gives 0.25, yoyo 1 -
    // 0.25 = 0.75. At 2.5 s the third yoyo pass runs forward again and gives 0.5.
    for (const auto& c : cases) {
        // Lies outside the tween's range of 0 to 1, so it survives only if nothing was written
        // during the delays.
        float value = -1.0F;
        auto step = Tweens::Value(0.0F, 1.0F, 1.0F, [&value](float v) { value = v; });
        step.delay = c.stepDelay;
        // The handle ends with each iteration, which cancels a tween still playing before the
        // value it writes to is gone.
        auto tween = tweens.Play(std::move(step), c.options);
        for (float dt : c.ticks) {
            tweens.Tick(dt, dt);
        }
        EXPECT_NEAR(value, c.expected, 1e-5F) << c.name;
        EXPECT_EQ(tween.IsPlaying(), c.playing) << c.name;
    }
}

TEST_F(TweenTest, SequenceRunsStepsInOrderWithEasing) {
    float a = 0.0F;
    float b = 0.0F;
    std::vector<TweenStep> steps;
    steps.push_back(Tweens::Value(
        0.0F, 1.0F, 1.0F, [&](float v) { a = v; }, Ease::InQuad));
    steps.push_back(Tweens::Interval(0.5F));
    // Takes no time and falls at 1.5 s, inside the tick from 1.25 to 1.75. It must run before the
    // next step's first write, so it logs 0 although that tick leaves b at 2.5.
    steps.push_back(Tweens::Call([&] { log.push_back("call at b=" + std::to_string(b)); }));
    steps.push_back(Tweens::Value(0.0F, 10.0F, 1.0F, [&](float v) { b = v; }));
    auto tween = tweens.Sequence(std::move(steps));
    auto s = tween.Completed().Subscribe([&](auto&) { log.push_back("done"); });
    tweens.Tick(0.5F, 0.5F);
    EXPECT_FLOAT_EQ(a, 0.25F);
    tweens.Tick(0.75F, 0.75F);  // 1.25: in the pause
    EXPECT_FLOAT_EQ(a, 1.0F);
    EXPECT_FLOAT_EQ(b, 0.0F);
    tweens.Tick(0.5F, 0.5F);  // 1.75: a quarter into b
    EXPECT_FLOAT_EQ(b, 2.5F);
    tweens.Tick(5.0F, 5.0F);
    EXPECT_THAT(log, ElementsAre("call at b=0.000000", "done"));
}

TEST_F(TweenTest, AnEndlessPassThatTakesNoTimeRunsOnceAFrame) {
    int calls = 0;
    // A pass of no length never uses up the tick, so repeating until the time is spent would not
    // end.
    auto tween = tweens.Play(Tweens::Call([&] { ++calls; }), {.loops = 0});
    tweens.Tick(1.0F, 1.0F);
    tweens.Tick(1.0F, 1.0F);
    EXPECT_EQ(calls, 2);
}

TEST_F(TweenTest, CancelledWithTheHandleTheOwnerOrTheTarget) {
    { auto dropped = tweens.Play(Tweens::Move(T(), {10, 0, 0}, 1.0F)); }
    tweens.Tick(0.5F, 0.5F);
    EXPECT_FLOAT_EQ(X(T()), 0.0F) << "dropping the handle cancels";

    int completed = 0;
    auto cancelled = tweens.Play(Tweens::Move(T(), {10, 0, 0}, 1.0F));
    auto s = cancelled.Completed().Subscribe([&](auto&) { ++completed; });
    cancelled.Cancel();
    tweens.Tick(2.0F, 2.0F);
    EXPECT_EQ(completed, 0) << "a cancelled tween does not complete";

    Foundation::CompositeSubscription owner;
    {
        auto owned = tweens.Play(Tweens::Move(T(), {10, 0, 0}, 1.0F));
        owned.AddTo(owner);
    }
    tweens.Tick(0.5F, 0.5F);
    // Half of the way from 0 to 10, which also shows that the two cancelled tweens never moved the
    // target.
    EXPECT_FLOAT_EQ(X(T()), 5.0F) << "an owned tween outlives its handle";
    owner.Dispose();
    tweens.Tick(0.25F, 0.25F);
    EXPECT_FLOAT_EQ(X(T()), 5.0F) << "and goes with its owner";

    auto& child = object->CreateChild("Icon", TransformKind::Rect);
    auto& group = child.AddComponent<CanvasGroup>();
    auto orphan = tweens.Play(Tweens::Fade(group, 0.0F, 1.0F));
    tweens.Tick(0.5F, 0.5F);
    EXPECT_FLOAT_EQ(group.Alpha(), 0.5F);
    // The child and its group are destroyed too, so neither reference may be used below. The
    // handle is still held, so the service itself has to notice the loss.
    object.reset();  // the target goes with its object
    tweens.Tick(0.25F, 0.25F);
    EXPECT_FALSE(orphan.IsPlaying());
    EXPECT_EQ(tweens.ActiveCount(), 0U);
}

TEST_F(TweenTest, TargetsOfTheUsualKinds) {
    auto& rect = *object->GetRectTransform();
    auto& image = object->AddComponent<Image>();
    auto& group = object->AddComponent<CanvasGroup>();
    // Fill starts from the present amount, so this fixes its starting point.
    image.SetFillAmount(0.0F);
    std::vector<Tween> running;
    running.push_back(tweens.Play(Tweens::MoveAnchored(rect, {100, 50}, 1.0F)));
    running.push_back(tweens.Play(Tweens::Scale(rect, {3, 3, 1}, 1.0F)));
    running.push_back(tweens.Play(Tweens::RotateZ(rect, 90.0F, 1.0F)));
    running.push_back(tweens.Play(Tweens::Fade(image, 0.0F, 1.0F)));
    running.push_back(tweens.Play(Tweens::Fill(image, 1.0F, 1.0F, Ease::OutQuad)));
    running.push_back(tweens.Play(Tweens::Field(group, &CanvasGroup::alpha, 0.0F, 1.0F)));
    tweens.Tick(0.5F, 0.5F);
    EXPECT_EQ(rect.AnchoredPosition(), glm::vec2(50, 25));
    EXPECT_FLOAT_EQ(rect.LocalScale().x, 2.0F);
    EXPECT_FLOAT_EQ(rect.RotationZ(), 45.0F);
    EXPECT_FLOAT_EQ(image.GetColor().a, 0.5F);
    // Ease-out at half time: 1 - (1 - 0.5)^2 = 0.75, where a linear fill would give 0.5.
    EXPECT_FLOAT_EQ(image.FillAmount(), 0.75F);
    EXPECT_FLOAT_EQ(group.alpha, 0.5F);
}

TEST_F(TweenTest, FrameLoopMovesScaledAndUnscaledTweens) {
    float scaled = 0.0F;
    float unscaled = 0.0F;
    auto a = tweens.Play(Tweens::Value(0.0F, 1.0F, 1.0F, [&](float v) { scaled = v; }));
    auto b = tweens.Play(Tweens::Value(0.0F, 1.0F, 1.0F, [&](float v) { unscaled = v; }), {.time = TimeMode::Unscaled});
    // The scale is static and would leak into later tests, so it is put back before the checks.
    AnimationTime::SetTimeScale(0.0F);
    loop.Step(31);  // 30 frame periods after the first frame
    AnimationTime::SetTimeScale(1.0F);
    EXPECT_FLOAT_EQ(scaled, 0.0F);
    // The tolerance is far below one frame period (about 0.0167), so a single frame too many or
    // too few fails.
    EXPECT_NEAR(unscaled, 31.0F / 60.0F, 1e-3F);
}

}  // namespace
