// Pushing and popping screens on a stack: the lifecycle calls of each operation, input
// blocking while a transition plays, and the misuses that only warn.
#include <map>

#include "UIKit/StackViewController.h"
#include "UIKit/Support/UIKitHarness.h"

namespace UIKitTests {
namespace {

using UIKit::StackViewController;

// A stack with screen A at its bottom is presented on the root, and four named screens write their
// lifecycle calls into one journal. TakeJournal hands over what has gathered and empties it, so a
// test first discards the setup's calls, then acts, then compares. Unanimated operations give
// their appearance calls inside the call itself, animated ones finish within four frames, and
// unloading comes with a later frame in both cases. Most operations run through a table whose rows
// receive the fixture as an argument.
class StackTest : public UIKitTest {
public:
    using UIKitTest::host_;

    StackTest() {
        stack_ = std::make_shared<StackViewController>();
        stack_->SetTemplateName("PlainView");
        for (const char* name : {"A", "B", "C", "D"}) {
            screens_[name] = Make(name, "AnimatedView");
        }
        stack_->Init(screens_["A"]);
        // Presenting the stack already brings up A, so the journal is not empty when a test body
        // starts.
        Root().PresentChildController(stack_, false, {});
    }

    // Uses at(), so a mistyped name throws; the map's own operator[] would quietly insert a null
    // screen.
    std::shared_ptr<RecordingController> operator[](const std::string& name) { return screens_.at(name); }

    // Lists the names from the bottom of the stack to the top. The cast holds because the tests
    // put nothing but recording screens on the stack.
    std::vector<std::string> StackNames() const {
        std::vector<std::string> names;
        for (const auto& c : stack_->ViewControllers()) {
            names.push_back(static_cast<RecordingController&>(*c).Name());
        }
        return names;
    }

    std::shared_ptr<StackViewController> stack_;
    std::map<std::string, std::shared_ptr<RecordingController>> screens_;
};

struct StackCase {
    const char* name;
    std::vector<std::string> pushedBefore;  // pushed at once on top of A, calls not checked
    // Takes the fixture as a parameter because the table's rows are built before any fixture
    // exists, so the lambdas have nothing to capture.
    std::function<void(StackTest&)> act;
    // Calls made before the operation returns, with no frame stepped.
    Journal atOnce;
    Journal afterFrames;  // four frames later
    std::vector<std::string> stackAfter;
};

// Without this GoogleTest would have no readable form for a struct that holds a function and
// lists.
void PrintTo(const StackCase& c, std::ostream* os) {
    *os << c.name;
}

class StackOperations : public StackTest, public ::testing::WithParamInterface<StackCase> {};

TEST_P(StackOperations, CallsAndStackInOrder) {
    const StackCase& c = GetParam();
    for (const auto& name : c.pushedBefore) {
        stack_->Push((*this)[name], false);
    }
    // Lets anything left over from the setup pushes happen now, so that it is discarded with the
    // journal and not blamed on the operation under test.
    host_.Step(1);
    TakeJournal();

    c.act(*this);
    // Read before any frame runs. An animated operation that reported its Did calls too early
    // would fail here, although the calls of both phases together would look right.
    EXPECT_EQ(TakeJournal(), c.atOnce) << "at once";
    // Four frames cover the animations as well as the unloading that follows them.
    host_.Step(4);
    EXPECT_EQ(TakeJournal(), c.afterFrames) << "after the animations";
    EXPECT_EQ(StackNames(), c.stackAfter);
    EXPECT_TRUE(stack_->View()->UserInteraction()) << "input is given back";
}

// Each row lists the calls made at once, then those of the next four frames. Animated rows move
// the Did calls into the second list. Popped screens unload there even without animation. When D,
// C and B lie above A and the stack pops to B, C is passed over: it was not showing, so it gets
// DidUnload and no disappearance calls, and it goes before D, which must first finish its
// animation. Removing B from under C likewise gives nothing but B's unload.
INSTANTIATE_TEST_SUITE_P(
    Operations, StackOperations,
    ::testing::Values(
        StackCase{"PushAtOnce",
                  {},
                  [](StackTest& test) { test.stack_->Push(test["B"], false); },
                  {"B.DidLoad", "A.WillDisappear", "A.DidDisappear", "B.WillAppear", "B.DidAppear"},
                  {},
                  {"A", "B"}},
        StackCase{"PushAnimated",
                  {},
                  [](StackTest& test) { test.stack_->Push(test["B"], true); },
                  {"B.DidLoad", "A.WillDisappear(animated)", "B.WillAppear(animated)"},
                  {"A.DidDisappear", "B.DidAppear"},
                  {"A", "B"}},
        StackCase{"ShowOnTheStackPushes",
                  {},
                  [](StackTest& test) { test.stack_->Show(test["B"], false); },
                  {"B.DidLoad", "A.WillDisappear", "A.DidDisappear", "B.WillAppear", "B.DidAppear"},
                  {},
                  {"A", "B"}},
        StackCase{"PopAtOnce",
                  {"B"},
                  [](StackTest& test) { test.stack_->Pop(false); },
                  {"B.WillDisappear", "B.DidDisappear", "A.WillAppear", "A.DidAppear"},
                  {"B.DidUnload"},
                  {"A"}},
        StackCase{"PopAnimated",
                  {"B"},
                  [](StackTest& test) { test.stack_->Pop(true); },
                  {"B.WillDisappear(animated)", "A.WillAppear(animated)"},
                  {"A.DidAppear", "B.DidDisappear", "B.DidUnload"},
                  {"A"}},
        StackCase{"BackPopsAnimated",
                  {"B"},
                  [](StackTest& test) { test.stack_->OnBack(); },
                  {"B.WillDisappear(animated)", "A.WillAppear(animated)"},
                  {"A.DidAppear", "B.DidDisappear", "B.DidUnload"},
                  {"A"}},
        StackCase{"PopOnTheRootDoesNothing", {}, [](StackTest& test) { test.stack_->Pop(true); }, {}, {}, {"A"}},
        StackCase{"PopToUnloadsThePassedSilently",
                  {"B", "C", "D"},
                  [](StackTest& test) { test.stack_->PopToViewController(test["B"], true); },
                  {"D.WillDisappear(animated)", "B.WillAppear(animated)"},
                  {"C.DidUnload", "B.DidAppear", "D.DidDisappear", "D.DidUnload"},
                  {"A", "B"}},
        StackCase{"PopToTheRootAtOnce",
                  {"B", "C"},
                  [](StackTest& test) { test.stack_->PopToViewController(test["A"], false); },
                  {"C.WillDisappear", "C.DidDisappear", "A.WillAppear", "A.DidAppear"},
                  {"C.DidUnload", "B.DidUnload"},
                  {"A"}},
        StackCase{"DismissTheTopPops",
                  {"B"},
                  [](StackTest& test) { test.stack_->DismissChildController(test["B"], false, {}); },
                  {"B.WillDisappear", "B.DidDisappear", "A.WillAppear", "A.DidAppear"},
                  {"B.DidUnload"},
                  {"A"}},
        StackCase{"DismissBelowTheTopUnloadsIt",
                  {"B", "C"},
                  [](StackTest& test) { test.stack_->DismissChildController(test["B"], true, {}); },
                  {},
                  {"B.DidUnload"},
                  {"A", "C"}},
        StackCase{"ChildDismissingItselfPops",
                  {"B"},
                  [](StackTest& test) { test["B"]->Dismiss(false); },
                  {"B.WillDisappear", "B.DidDisappear", "A.WillAppear", "A.DidAppear"},
                  {"B.DidUnload"},
                  {"A"}}),
    [](const ::testing::TestParamInfo<StackCase>& param) { return std::string(param.param.name); });

TEST_F(StackTest, PushHidesTheOldTopOnlyWhenNotAnimated) {
    stack_->Push((*this)["B"], false);
    // An unanimated push has no disappear state to take A off the screen, so the view itself is
    // hidden.
    EXPECT_TRUE((*this)["A"]->View()->Hidden());
    stack_->Push((*this)["C"], true);
    host_.Step(4);
    EXPECT_FALSE((*this)["B"]->View()->Hidden()) << "its disappear state decides how it looks";
    EXPECT_FALSE((*this)["C"]->View()->Hidden());
}

TEST_F(StackTest, InputStaysBlockedUntilTheLastOfOverlappingPushesEnds) {
    int completions = 0;
    // The first push blocks input before it returns, so no tap can reach the stack between the
    // call and the first frame.
    stack_->Push((*this)["B"], true, [&] { ++completions; });
    EXPECT_FALSE(stack_->View()->UserInteraction());
    host_.Step(1);
    stack_->Push((*this)["C"], true, [&] { ++completions; });
    // Now B has had 1 + 2 = 3 frames and is done, while C has had only two. If B's end simply
    // switched input back on, the check below would fail; two more frames then give C its four.
    host_.Step(2);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(stack_->View()->UserInteraction()) << "C is still appearing";
    host_.Step(2);
    EXPECT_EQ(completions, 2);
    EXPECT_TRUE(stack_->View()->UserInteraction());
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"A", "B", "C"}));
    // B appeared and then disappeared, each told once.
    const Journal journal = TakeJournal();
    // These strings carry no "(animated)" suffix, since only the Will calls do, so an exact match
    // finds every such call. B was interrupted by C while still appearing, which is where a call
    // could be lost or doubled.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "B.DidAppear"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "B.DidDisappear"), 1);
}

TEST_F(StackTest, CompletionRunsAfterTheAppearingAnimation) {
    // Pushed without animation, so the pop is the only transition in flight and the completion can
    // belong to nothing else.
    stack_->Push((*this)["B"], false);
    bool done = false;
    stack_->Pop(true, [&] { done = true; });
    EXPECT_FALSE(done);
    host_.Step(4);
    EXPECT_TRUE(done);
}

TEST_F(StackTest, MisusesOnlyWarn) {
    stack_->Push((*this)["B"], false);
    stack_->Push((*this)["C"], false);
    host_.Step(1);
    TakeJournal();

    struct Misuse {
        std::function<void()> act;
        const char* warning;
    };
    // The stack holds A, B and C. D was never pushed, so it can be neither popped to nor
    // dismissed, and C is already on top.
    const Misuse misuses[] = {
        {[&] { stack_->PopToViewController((*this)["D"], true); },
         "This controller is not contained in view controller list."},
        {[&] { stack_->PopToViewController((*this)["C"], true); }, "This controller is the top view controller."},
        {[&] { stack_->DismissChildController((*this)["D"], true, {}); },
         "ViewController is not contain the navigation controller."},
    };
    for (const Misuse& m : misuses) {
        // Emptied for each row, so a warning from an earlier misuse cannot satisfy this one.
        warnings_.clear();
        m.act();
        // Run as long as a real transition would take, so that a late lifecycle call or a block on
        // input that is never lifted would show up below.
        host_.Step(4);
        EXPECT_TRUE(Warned(m.warning)) << m.warning;
        EXPECT_EQ(TakeJournal(), Journal{}) << m.warning;
        EXPECT_EQ(StackNames(), (std::vector<std::string>{"A", "B", "C"})) << m.warning;
        EXPECT_TRUE(stack_->View()->UserInteraction()) << m.warning;
    }

    warnings_.clear();
    bool done = false;
    // This request is carried out, unlike the misuses above: B lies under C, so there is nothing
    // visible to animate and the option is dropped.
    stack_->DismissChildController((*this)["B"], true, [&] { done = true; });
    EXPECT_TRUE(Warned("This controller is not top view controller. Animated option is disabled."));
    EXPECT_TRUE(done) << "the unanimated removal completes at once";
}

TEST_F(StackTest, DismissingTheOnlyControllerDismissesTheStack) {
    TakeJournal();
    // With A as the only screen there is nothing to reveal beneath it, so the dismissal is passed
    // on to the stack itself, which leaves the root.
    stack_->DismissChildController((*this)["A"], false, {});
    host_.Step(2);
    EXPECT_EQ(TakeJournal(), (Journal{"A.WillDisappear", "A.DidDisappear", "A.DidUnload"}));
    EXPECT_FALSE(stack_->IsViewLoaded());
    EXPECT_TRUE(Root().ChildViewControllers().empty());
}

TEST_F(StackTest, ChildrenDoNotTakeTheStackForANavigationController) {
    stack_->Push((*this)["B"], false);
    // The lookup wants a navigation controller, and a plain stack is not one even though it is B's
    // parent.
    EXPECT_EQ((*this)["B"]->NavigationController(), nullptr);
    EXPECT_EQ((*this)["B"]->Parent(), stack_.get());
}

TEST_F(StackTest, APoppedControllerCanBePushedAgain) {
    stack_->Push((*this)["B"], false);
    stack_->Pop(false);
    // Unloading waits for a frame, and the child leaves the stack's children along with its view.
    // Once that has happened, only A is left and B can be pushed like a new screen.
    host_.Step(1);
    EXPECT_EQ(stack_->ChildViewControllers().size(), 1u) << "it left with its view";
    TakeJournal();
    stack_->Push((*this)["B"], false);
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"A", "B"}));
    EXPECT_FALSE((*this)["B"]->View()->Hidden());
    EXPECT_EQ(stack_->TopViewController(), (*this)["B"]);
}

TEST_F(StackTest, SetViewControllersShowsOnlyTheLastAndUnloadsTheDropped) {
    TakeJournal();
    // A is missing from the new list and is dropped. B stays but lies under C, so its view is
    // hidden.
    stack_->SetViewControllers({(*this)["B"], (*this)["C"]});
    // A's unload comes with this frame; counting straight after the call would be too early.
    host_.Step(1);
    EXPECT_TRUE((*this)["B"]->View()->Hidden());
    EXPECT_FALSE((*this)["C"]->View()->Hidden());
    const Journal journal = TakeJournal();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "A.DidUnload"), 1);
    EXPECT_EQ(std::count_if(journal.begin(), journal.end(),
                            [](const std::string& call) { return call.find("Appear") != std::string::npos; }),
              0)
        << "no appearance calls";
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"B", "C"}));
}

}  // namespace
}  // namespace UIKitTests
