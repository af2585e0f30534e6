// The back key in a menu scene: top modal window first, then the screen stack, then quitting.
#include "UIKit/StackedContextController.h"
#include "UIKit/Support/UIKitHarness.h"
#include "UIKit/UIModalItemHostingWindow.h"
#include "UIKit/UIViewContext.h"

#include <optional>

namespace UIKitTests {
namespace {

// One object plays all three collaborators, so a single set of counters shows everything a press
// of the back key caused.
struct Calls : UIKit::IApplicationExit, UIKit::ITapSoundPlayable, UIKit::IControllerStack {
    void Exit() override { ++exits; }
    void PlayTap() override { ++taps; }
    std::size_t ViewControllerCount() const override { return count; }
    // An unanimated pop adds 100, so an expected count of 1 also proves that the pop was animated.
    void PopViewController(bool animated) override { pops += animated ? 1 : 100; }

    int exits = 0, taps = 0, pops = 0;
    std::size_t count = 1;
};

enum class Modal { None, NoContext, Escapable, NotEscapable };

struct BackCase {
    const char* name;
    Modal modal;
    std::optional<std::size_t> stack;  // none: the scene has no stack view controller
    int taps, exits, pops;
    bool dialogClosed;
};

// GoogleTest finds this by its name and argument types, and then prints the case name for a
// parameter instead of its raw bytes.
void PrintTo(const BackCase& c, std::ostream* os) {
    *os << c.name;
}

class BackKey : public UIKitTest, public ::testing::WithParamInterface<BackCase> {};

TEST_P(BackKey, Backward) {
    const BackCase& c = GetParam();
    Calls calls;
    calls.count = c.stack.value_or(0);
    // A case without a stack passes a null pointer, which is not the same as a stack holding one
    // screen, though both end in quitting.
    UIKit::StackedContextController back(calls, calls, c.stack ? &calls : nullptr);

    auto dialog = Make("Dialog");
    if (c.modal != Modal::None) {
        Root().PresentModally(dialog, true);
        if (c.modal != Modal::NoContext) {
            // NoContext adds no context at all, which checks that a modal window closes by
            // default; the other two set the flag explicitly.
            UIKit::UIViewContext::AddTo(*dialog->View()).EnableEscape = c.modal == Modal::Escapable;
        }
        host_.Step(4);
    }

    back.Backward();
    host_.Step(6);
    EXPECT_EQ(calls.taps, c.taps);
    EXPECT_EQ(calls.exits, c.exits);
    EXPECT_EQ(calls.pops, c.pops);
    // Without a modal the dialog was never presented, so its view says nothing about closing.
    if (c.modal != Modal::None) {
        EXPECT_EQ(!dialog->IsViewLoaded(), c.dialogClosed);
    }
}

// The modal cases with a stack of 3 or 1 expect no pop and no exit: an open modal takes the press
// whatever lies below it. When it forbids escape the press is swallowed, without even the tap
// sound.
INSTANTIATE_TEST_SUITE_P(Cases, BackKey,
                         ::testing::Values(BackCase{"NoStackAsksToQuit", Modal::None, std::nullopt, 1, 1, 0, false},
                                           BackCase{"OneScreenAsksToQuit", Modal::None, 1, 1, 1, 0, false},
                                           BackCase{"DeeperStackPops", Modal::None, 3, 1, 0, 1, false},
                                           BackCase{"ModalWithoutContextCloses", Modal::NoContext, 3, 1, 0, 0, true},
                                           BackCase{"EscapableModalCloses", Modal::Escapable, 1, 1, 0, 0, true},
                                           BackCase{"ModalThatForbidsEscapeStays", Modal::NotEscapable, 1, 0, 0, 0,
                                                    false}),
                         [](const ::testing::TestParamInfo<BackCase>& row) { return std::string(row.param.name); });

using BackKeyStack = UIKitTest;

TEST_F(BackKeyStack, OnlyTheTopModalCloses) {
    Calls calls;
    UIKit::StackedContextController back(calls, calls);
    auto lower = Make("Lower");
    auto upper = Make("Upper");
    Root().PresentModally(lower, true);
    // The upper window is presented by the lower one, not by the root, so the controller has to
    // follow the chain to its end to find the top.
    lower->PresentModally(upper, true);
    host_.Step(4);

    back.Backward();
    host_.Step(4);
    EXPECT_FALSE(upper->IsViewLoaded());
    EXPECT_TRUE(lower->IsViewLoaded());
    back.Backward();
    host_.Step(4);
    EXPECT_FALSE(lower->IsViewLoaded());
    // With both windows gone and no stack given, the third press asks to quit. Each of the three
    // presses made a tap sound.
    back.Backward();
    EXPECT_EQ(calls.exits, 1);
    EXPECT_EQ(calls.taps, 3);
}

}  // namespace
}  // namespace UIKitTests
