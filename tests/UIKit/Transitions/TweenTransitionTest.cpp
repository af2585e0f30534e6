// Container transitions played as tweens: where each trigger takes a view, when it completes,
// and the containers' lifecycle around the real tweens.
#include <cmath>

#include "Platform/Scene/RectTransform.h"
#include "UIKit/StackViewController.h"
#include "UIKit/Support/UIKitHarness.h"
#include "UIKit/Transitions/UITweenTransition.h"
#include "UIKit/UIModalItemHostingWindow.h"
#include "UIKit/UIViewBundle.h"

namespace UIKitTests {
namespace {

using UIKit::UITweenTransition;

// What a transition has done to a view: its alpha, how far it moved from (10, 20), its scale.
struct Pose {
    float alpha;
    glm::vec2 offset;
    float scale;
};

void PrintTo(const Pose& p, std::ostream* os) {
    *os << "alpha " << p.alpha << " offset (" << p.offset.x << ", " << p.offset.y << ") scale " << p.scale;
}

// Alpha and scale must agree within 0.0001 and offsets within 0.001, the looser bound because
// offsets run to tens or hundreds of units and come from a subtraction. The middle of a tween
// counts as different from an end as soon as one of the four values is outside its bound.
bool Near(const Pose& a, const Pose& b) {
    return std::abs(a.alpha - b.alpha) < 1e-4F && std::abs(a.offset.x - b.offset.x) < 1e-3F &&
           std::abs(a.offset.y - b.offset.y) < 1e-3F && std::abs(a.scale - b.scale) < 1e-4F;
}

constexpr Pose kRest{1.0F, {0.0F, 0.0F}, 1.0F};
// Both the pose that "appear" starts from and the one that "disappear" ends in, so the two rows of
// the table mirror each other. The numbers must match what the "TweenView" template gives its
// transition.
constexpr Pose kHidden{0.0F, {0.0F, -40.0F}, 0.5F};
constexpr Pose kSuspended{0.25F, {0.0F, 20.0F}, 1.0F};
// 0.25 s at 60 frames a second.
constexpr int kFrames = 15;

class TweenTransitionTest : public UIKitTest {
protected:
    // Puts a fresh "TweenView" under the canvas for each test and runs one frame before the test
    // body starts. The three pointers only borrow: the object belongs to the canvas's tree, and
    // they must not be used once it is destroyed.
    TweenTransitionTest() {
        object_ = &canvas_->Owner().AddChild(UIKit::UIViewBundle::Main().InstantiateView("TweenView"));
        view_ = object_->GetComponent<UIKit::UIView>();
        transition_ = object_->GetComponent<UITweenTransition>();
        host_.Step();
    }

    // Subtracts the template's resting position, so a view at (10, 20) reads as offset zero and
    // one at (10, -20) as (0, -40). Scale is read from x alone.
    Pose PoseNow() const {
        const auto* rect = object_->GetRectTransform();
        return {view_->Alpha(), rect->AnchoredPosition() - glm::vec2(10.0F, 20.0F), rect->LocalScale().x};
    }

    // Frames until `done`, at most `limit`.
    int StepUntil(const bool& done, int limit = 60) {
        // The flag comes by reference because a completion sets the caller's variable while frames
        // run; a copy would never change and the loop would always reach the limit. A flag already
        // set gives 0, and one never set gives the limit, which then fails the caller's frame
        // check.
        int frames = 0;
        while (!done && frames < limit) {
            host_.Step();
            ++frames;
        }
        return frames;
    }

    Platform::GameObject* object_ = nullptr;
    UIKit::UIView* view_ = nullptr;
    UITweenTransition* transition_ = nullptr;
};

struct TriggerCase {
    const char* trigger;
    const char* before;  // played to its end first, or ""
    // Expected as soon as Animate returns, before a frame has run.
    Pose start;
    Pose end;
};

void PrintTo(const TriggerCase& c, std::ostream* os) {
    *os << c.trigger;
}

class Triggers : public TweenTransitionTest, public ::testing::WithParamInterface<TriggerCase> {};

TEST_P(Triggers, StartAtOnceAndCompleteAtTheEndOfTheirTween) {
    const TriggerCase& c = GetParam();
    // An empty string means the case starts from the view's rest. "resume" needs "suspend" played
    // out first, or its starting pose would not be the suspended one. The pointer is read without
    // a check, so a row must give "" and not null.
    if (*c.before != '\0') {
        bool before = false;
        view_->Animate(c.before, [&] { before = true; });
        StepUntil(before);
    }
    // The count shows a completion called twice, which the flag alone would hide; the flag is what
    // StepUntil can wait on.
    int completions = 0;
    bool done = false;
    view_->Animate(c.trigger, [&] {
        ++completions;
        done = true;
    });
    // Checked with no frame in between: the trigger itself must put the view in its starting pose,
    // or the old pose would show for a frame.
    EXPECT_PRED2(Near, PoseNow(), c.start);
    EXPECT_EQ(completions, 0);

    // 15 / 2 is 7 frames, about half way, where the pose must have left the start without having
    // reached the end.
    host_.Step(kFrames / 2);
    const Pose middle = PoseNow();
    EXPECT_FALSE(Near(middle, c.start));
    EXPECT_FALSE(Near(middle, c.end));

    // Counts only the frames after the first 7, so a 15 frame tween leaves about 8 here; the sum
    // may be off by one frame either way.
    const int rest = StepUntil(done);
    EXPECT_NEAR(kFrames / 2 + rest, kFrames, 1);
    EXPECT_PRED2(Near, PoseNow(), c.end);
    // Five more frames would show a second completion or a view that goes on moving after its end.
    host_.Step(5);
    EXPECT_EQ(completions, 1);
    EXPECT_PRED2(Near, PoseNow(), c.end);
}

INSTANTIATE_TEST_SUITE_P(TweenTransition, Triggers,
                         ::testing::Values(TriggerCase{"appear", "", kHidden, kRest},
                                           TriggerCase{"disappear", "", kRest, kHidden},
                                           TriggerCase{"suspend", "", kRest, kSuspended},
                                           TriggerCase{"resume", "suspend", kSuspended, kRest}),
                         [](const ::testing::TestParamInfo<TriggerCase>& row) {
                             // The trigger becomes part of the test's name, so it has to be unique
                             // in the table and made of letters, digits or underscores.
                             return std::string(row.param.trigger);
                         });

TEST_F(TweenTransitionTest, ASlideInSizeIsMeasuredInTheViewsOwnSize) {
    // The expected offset is the slide times the view's size: 1.0 of a width of 200 gives 200, and
    // -0.5 of a height of 100 gives -50. Alpha and scale still start at the hidden pose's values.
    transition_->slide = {1.0F, -0.5F};
    transition_->slideInSize = true;
    view_->Animate("appear", {});
    EXPECT_PRED2(Near, PoseNow(), (Pose{0.0F, {200.0F, -50.0F}, 0.5F}));
    // One frame more than the tween's length, since its end may fall a frame late.
    host_.Step(kFrames + 1);
    EXPECT_PRED2(Near, PoseNow(), kRest);
}

TEST_F(TweenTransitionTest, AnUnknownTriggerWarnsAndCompletesAtOnceWhereTheViewIs) {
    bool done = false;
    view_->Animate("Entry", [&] { done = true; });
    // No frame is stepped before this, so the completion must have run inside Animate; a caller
    // waiting on a misspelt trigger is never left hanging.
    EXPECT_TRUE(done);
    EXPECT_TRUE(Warned("There is no trigger in the animator."));
    EXPECT_PRED2(Near, PoseNow(), kRest);
}

TEST_F(TweenTransitionTest, AnOvertakenTransitionCompletesAtOnceAndTheNextStartsFromItsEnd) {
    int appeared = 0;
    bool disappeared = false;
    view_->Animate("appear", [&] { ++appeared; });
    // Three frames of fifteen, so "appear" is still well under way when it is overtaken.
    host_.Step(3);
    view_->Animate("disappear", [&] { disappeared = true; });
    // The first completion has to come from within the second Animate call, as no frame has run
    // since. The rest pose is where "appear" ends and "disappear" starts.
    EXPECT_EQ(appeared, 1);
    EXPECT_PRED2(Near, PoseNow(), kRest);
    // The second tween takes its full 15 frames, not the 3 already spent by the first.
    EXPECT_NEAR(StepUntil(disappeared), kFrames, 1);
    EXPECT_EQ(appeared, 1);
}

TEST_F(TweenTransitionTest, WithoutATweenServiceTransitionsLandAtOnceWithOneWarning) {
    // Must come before the first Animate, so that both transitions find no service.
    UIKit::UIContext::Main().Uninstall(tweens_);
    int done = 0;
    view_->Animate("disappear", [&] { ++done; });
    view_->Animate("appear", [&] { ++done; });
    EXPECT_EQ(done, 2);
    // Each transition lands on its own end in turn, so the pose left is that of the later one,
    // "appear".
    EXPECT_PRED2(Near, PoseNow(), kRest);
    EXPECT_EQ(std::count_if(warnings_.begin(), warnings_.end(),
                            [](const std::string& w) { return w.find("no tween service") != std::string::npos; }),
              1);
}

TEST_F(TweenTransitionTest, AViewDestroyedMidwayDropsItsCompletion) {
    bool done = false;
    view_->Animate("disappear", [&] { done = true; });
    host_.Step(3);
    object_->Destroy();
    // Thirty frames are twice the tween's length, so a completion that outlived its view would
    // have shown by now.
    host_.Step(kFrames * 2);
    EXPECT_FALSE(done);
}

// --- the containers over real tweens

class Containers;

struct ContainerCase {
    const char* name;
    std::function<void(Containers&)> setUp;  // its calls are not checked
    std::function<void(Containers&)> act;
    Journal atOnce;
    const char* last;  // the call that ends the transition
    int frames;        // until it, 0: before the operation returns
    Journal later;     // from the call's return until two frames after the end
};

void PrintTo(const ContainerCase& c, std::ostream* os) {
    *os << c.name;
}

// A stack of A with B to push, on screens that move by tweens; modal windows fade.
class Containers : public UIKitTest, public ::testing::WithParamInterface<ContainerCase> {
public:
    Containers() {
        // Set before a case can present a modal. The controllers used below already exist, as
        // member initialisers run before the constructor's body.
        UIKit::UIViewController<>::SetDefualtModalWindow("TweenWindow");
        stack->SetTemplateName("PlainView");
        stack->Init(a);
        // Presented without animation, so that no entrance of the stack itself mixes with the
        // transition under test.
        Root().PresentChildController(stack, false, {});
    }

    UIKit::UIViewController<>::Completion Done() {
        // Writes into the same journal as the controllers' lifecycle calls, which lets one
        // comparison check where the completion falls among them.
        return [this] { journal_.push_back("completion"); };
    }
    using UIKitTest::host_;
    using UIKitTest::Root;

    std::shared_ptr<UIKit::StackViewController> stack = std::make_shared<UIKit::StackViewController>();
    std::shared_ptr<RecordingController> a = Make("A", "TweenView");
    std::shared_ptr<RecordingController> b = Make("B", "TweenView");
};

TEST_P(Containers, LifecycleAroundTheTweens) {
    const ContainerCase& c = GetParam();
    if (c.setUp) {
        c.setUp(*this);
        // Thirty frames let a tween begun by the set-up, such as a modal's appearance, play out
        // before the operation under test.
        host_.Step(30);
    }
    // Throws away what the constructor and the set-up recorded.
    TakeJournal();
    c.act(*this);
    const Journal atOnce = TakeJournal();
    const bool endedAtOnce = std::find(atOnce.begin(), atOnce.end(), c.last) != atOnce.end();
    EXPECT_EQ(atOnce, c.atOnce);
    // A stack keeps input off its screens while they move.
    const bool onStack = std::string_view(c.name).starts_with("P");
    // Goes by the first letter of the case's name: "PushAnimated" expects input off, "PushAtOnce"
    // has already ended and expects it on, and the modal cases expect it on throughout. A new
    // case's name must follow this.
    EXPECT_EQ(stack->View()->UserInteraction(), endedAtOnce || !onStack);

    Journal later;
    int frames = 0;
    // Stops on the frame that records the last call, or after 60 if it never comes. A case that
    // ended at once steps no frame here and keeps a count of 0.
    while (!endedAtOnce && std::find(later.begin(), later.end(), c.last) == later.end() && frames < 60) {
        host_.Step();
        ++frames;
        const Journal step = TakeJournal();
        later.insert(later.end(), step.begin(), step.end());
    }
    EXPECT_NEAR(frames, c.frames, 1);
    // Catches what follows the last call, such as the "B.DidUnload" that comes after a pop's
    // completion.
    host_.Step(2);
    const Journal rest = TakeJournal();
    later.insert(later.end(), rest.begin(), rest.end());
    EXPECT_EQ(later, c.later);
    EXPECT_TRUE(stack->View()->UserInteraction());
}

INSTANTIATE_TEST_SUITE_P(
    TweenTransition, Containers,
    ::testing::Values(
        ContainerCase{"PushAnimated",
                      {},
                      [](Containers& s) { s.stack->Push(s.b, true, s.Done()); },
                      {"B.DidLoad", "A.WillDisappear(animated)", "B.WillAppear(animated)"},
                      "completion",
                      kFrames,
                      {"A.DidDisappear", "B.DidAppear", "completion"}},
        ContainerCase{"PushAtOnce",
                      {},
                      [](Containers& s) { s.stack->Push(s.b, false, s.Done()); },
                      {"B.DidLoad", "A.WillDisappear", "A.DidDisappear", "B.WillAppear", "B.DidAppear", "completion"},
                      "completion",
                      0,
                      {}},
        ContainerCase{"PopAnimated",
                      [](Containers& s) { s.stack->Push(s.b, false); },
                      [](Containers& s) { s.stack->Pop(true, s.Done()); },
                      {"B.WillDisappear(animated)", "A.WillAppear(animated)"},
                      "completion",
                      kFrames,
                      {"B.DidDisappear", "A.DidAppear", "completion", "B.DidUnload"}},
        ContainerCase{"PopAtOnce",
                      [](Containers& s) { s.stack->Push(s.b, false); },
                      [](Containers& s) { s.stack->Pop(false, s.Done()); },
                      {"B.WillDisappear", "B.DidDisappear", "A.WillAppear", "A.DidAppear", "completion"},
                      "completion",
                      0,
                      {"B.DidUnload"}},
        // The pop overtakes the push: the push's tweens end at once, and A, appearing again,
        // hears of its disappearance before its return, so that its last word is "appeared".
        ContainerCase{"PopDuringPush",
                      {},
                      [](Containers& s) {
                          // No frame runs between the push and the pop, so the push is overtaken
                          // at its very start and both operations' calls land in the at-once
                          // journal.
                          s.stack->Push(s.b, true);
                          s.stack->Pop(true, s.Done());
                      },
                      {"B.DidLoad", "A.WillDisappear(animated)", "B.WillAppear(animated)", "B.WillDisappear(animated)",
                       "B.DidAppear", "B.DidDisappear", "A.WillAppear(animated)", "A.DidDisappear", "A.DidAppear"},
                      "completion",
                      kFrames,
                      {"completion", "B.DidUnload"}},
        // A modal always appears animated; its window fades out after the screen has gone.
        ContainerCase{"ModalPresented",
                      {},
                      [](Containers& s) { s.Root().PresentModally(s.b, false); },
                      {"B.DidLoad", "B.WillAppear(animated)"},
                      "B.DidAppear",
                      kFrames,
                      {"B.DidAppear"}},
        ContainerCase{"ModalDismissedAnimated",
                      [](Containers& s) { s.Root().PresentModally(s.b, true); },
                      [](Containers& s) { s.b->Dismiss(true, s.Done()); },
                      {"B.WillDisappear(animated)"},
                      "completion",
                      kFrames + 6,
                      {"B.DidDisappear", "B.DidUnload", "completion"}},
        ContainerCase{"ModalDismissedAtOnce",
                      [](Containers& s) { s.Root().PresentModally(s.b, true); },
                      [](Containers& s) { s.b->Dismiss(false, s.Done()); },
                      {"B.WillDisappear", "B.DidDisappear", "completion"},
                      "completion",
                      0,
                      {"B.DidUnload"}}),
    [](const ::testing::TestParamInfo<ContainerCase>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace UIKitTests
