// The order of lifecycle calls on a screen with two children, operation by operation.
#include "UIKit/Support/UIKitHarness.h"

namespace UIKitTests {
namespace {

// The expected journals rely on the order of the children: a is added before b, so A's calls stand
// before B's in every list that runs from the parent down.
struct Screen {
    std::shared_ptr<RecordingController> screen, a, b;
};

// One row of the table. The calls made before act returns must equal atOnce, and those of the
// following four frames must equal afterFrames, so a call that comes in the right order but in the
// wrong phase still fails the row.
struct LifecycleCase {
    const char* name;
    std::function<void(UIKitTest&, Screen&)> prepare;  // its calls are not checked
    std::function<void(UIKitTest&, Screen&)> act;
    Journal atOnce;
    Journal afterFrames;  // four frames later
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LifecycleCase. Without it a failing row would be printed as raw bytes, since the struct has no
// stream operator.
void PrintTo(const LifecycleCase& c, std::ostream* os) {
    *os << c.name;
}

// The using-declarations make two protected members of the fixture public, because the free
// function Present has to reach Root() from outside the class.
class LifecycleOrder : public UIKitTest, public ::testing::WithParamInterface<LifecycleCase> {
public:
    using UIKitTest::host_;
    using UIKitTest::Root;

protected:
    // The screen's own view comes from AnimatedView, so animated operations on it take frames,
    // while both children use the default PlainView. Each child is added as a controller and its
    // view is placed under the screen's view as well; the two steps are separate. Asking for the
    // screen's view here also loads it, which writes to the journal.
    Screen MakeScreen() {
        Screen s{Make("Screen", "AnimatedView"), Make("A"), Make("B")};
        for (const auto& child : {s.a, s.b}) {
            s.screen->AddChild(child);
            child->PlaceView(s.screen->View()->Owner());
        }
        return s;
    }
};

TEST_P(LifecycleOrder, CallsInOrder) {
    const LifecycleCase& c = GetParam();
    Screen s = MakeScreen();
    if (c.prepare) {
        c.prepare(*this, s);
        host_.Step(4);
    }
    // Drops what loading the views and prepare have written, so that atOnce is compared with the
    // calls of act alone.
    TakeJournal();

    c.act(*this, s);
    EXPECT_EQ(TakeJournal(), c.atOnce) << "at once";
    // Four frames are enough for the slowest rows: DismissAnimated expects its disappear animation
    // to end and all three views to be unloaded within them.
    host_.Step(4);
    EXPECT_EQ(TakeJournal(), c.afterFrames) << "after the animations";
}

// The downcast holds because the rows are run by LifecycleOrder, which passes itself as the
// UIKitTest. Calling this from another fixture would be undefined behaviour.
void Present(UIKitTest& t, Screen& s, bool animated) {
    static_cast<LifecycleOrder&>(t).Root().PresentChildController(s.screen, animated, {});
}

// The parent hears each call before its children. These names stand for calls without animation;
// animated ones carry a suffix and are written out in the rows. The "did" calls have no such flag,
// so kDidAppear and kDidDisappear serve both kinds.
const Journal kWillAppear{"Screen.WillAppear", "A.WillAppear", "B.WillAppear"};
const Journal kDidAppear{"Screen.DidAppear", "A.DidAppear", "B.DidAppear"};
const Journal kWillDisappear{"Screen.WillDisappear", "A.WillDisappear", "B.WillDisappear"};
const Journal kDidDisappear{"Screen.DidDisappear", "A.DidDisappear", "B.DidDisappear"};
// The engine destroys the deepest, last children first.
const Journal kUnload{"B.DidUnload", "A.DidUnload", "Screen.DidUnload"};

// Appends the parts in the order given: Join({kWillAppear, kDidAppear}) yields six entries, the
// three "will" calls and then the three "did" calls.
Journal Join(std::initializer_list<Journal> parts) {
    Journal all;
    for (const auto& p : parts) {
        all.insert(all.end(), p.begin(), p.end());
    }
    return all;
}

// The function at the end names each test after its row, as in
// Operations/LifecycleOrder.CallsInOrder/PresentAtOnce. Row names must therefore be unique and
// made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Operations, LifecycleOrder,
    ::testing::Values(
        LifecycleCase{"PresentAtOnce",
                      nullptr,
                      [](UIKitTest& test, Screen& s) { Present(test, s, false); },
                      Join({kWillAppear, kDidAppear}),
                      {}},
        LifecycleCase{"PresentAnimated",
                      nullptr,
                      [](UIKitTest& test, Screen& s) { Present(test, s, true); },
                      {"Screen.WillAppear(animated)", "A.WillAppear(animated)", "B.WillAppear(animated)"},
                      kDidAppear},
        LifecycleCase{"HiddenChildIsSkipped",
                      nullptr,
                      [](UIKitTest& test, Screen& s) {
                          // B is still a child of the screen, yet it gets neither the "will" nor
                          // the "did" call while its view is hidden.
                          s.b->View()->SetHidden(true);
                          Present(test, s, false);
                      },
                      {"Screen.WillAppear", "A.WillAppear", "Screen.DidAppear", "A.DidAppear"},
                      {}},
        LifecycleCase{"DismissAtOnce", [](UIKitTest& test, Screen& s) { Present(test, s, false); },
                      [](UIKitTest&, Screen& s) { s.screen->Dismiss(false); }, Join({kWillDisappear, kDidDisappear}),
                      kUnload},
        LifecycleCase{"DismissAnimated",
                      [](UIKitTest& test, Screen& s) { Present(test, s, true); },
                      [](UIKitTest&, Screen& s) { s.screen->Dismiss(true); },
                      {"Screen.WillDisappear(animated)", "A.WillDisappear(animated)", "B.WillDisappear(animated)"},
                      Join({kDidDisappear, kUnload})},
        // Both "did" calls arrive when the appear animation ends, appear first.
        LifecycleCase{"DismissDuringAppear",
                      nullptr,
                      [](UIKitTest& test, Screen& s) {
                          // No frame passes between the two calls, so all six "will" calls belong
                          // to atOnce. The "did" calls are then grouped by controller, Screen's
                          // pair before A's, and not by kind.
                          Present(test, s, true);
                          s.screen->Dismiss(true);
                      },
                      {"Screen.WillAppear(animated)", "A.WillAppear(animated)", "B.WillAppear(animated)",
                       "Screen.WillDisappear(animated)", "A.WillDisappear(animated)", "B.WillDisappear(animated)"},
                      Join({{"Screen.DidAppear", "Screen.DidDisappear", "A.DidAppear", "A.DidDisappear", "B.DidAppear",
                             "B.DidDisappear"},
                            kUnload})},
        // Destroyed from outside (its scene unloaded): each controller is dismissed at once as
        // its view goes, children last-added first.
        LifecycleCase{"ViewDestroyedFromOutside",
                      [](UIKitTest& test, Screen& s) { Present(test, s, false); },
                      [](UIKitTest&, Screen& s) { s.screen->View()->Owner().Destroy(); },
                      {},
                      {"B.DidUnload", "B.WillDisappear", "B.DidDisappear", "A.DidUnload", "A.WillDisappear",
                       "A.DidDisappear", "Screen.DidUnload", "Screen.WillDisappear", "Screen.DidDisappear"}},
        // A dismissed screen is not told twice when its view is then destroyed.
        LifecycleCase{"DestroyedAfterDismissal",
                      [](UIKitTest& test, Screen& s) {
                          Present(test, s, false);
                          // Gives the disappear calls without unloading the view, so that act
                          // still finds a view to destroy. The journal is emptied after prepare,
                          // and a second disappear pair would show up next to kUnload.
                          s.screen->BeginAppearanceTransition(false, false);
                          s.screen->EndAppearanceTransition();
                      },
                      [](UIKitTest&, Screen& s) { s.screen->View()->Owner().Destroy(); },
                      {},
                      kUnload}),
    [](const ::testing::TestParamInfo<LifecycleCase>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace UIKitTests
