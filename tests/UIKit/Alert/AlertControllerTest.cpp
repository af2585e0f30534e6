// Alerts as the game ships them: buttons in the order their actions were added, one handler per
// press, the alert gone afterwards, and what it looks like on screen.
#include <string>
#include <vector>

#include "Platform/Render/Text.h"
#include "Platform/Scene/RectTransform.h"
#include "UIKit/Alert/SystemViewsFixture.h"
#include "UIKit/Alert/UIAlertController.h"
#include "UIKit/Controls/UITitledButton.h"

namespace UIKitTests {
namespace {

using UIKit::UIAlertAction;
using UIKit::UIAlertActionStyle;
using UIKit::UIAlertController;

// Path of the button row in the scene. Tests append the name of a button, which is that of its
// template and not its title: the OK button is found under "/Default".
constexpr std::string_view kActions = "UIModalItemHostingWindow/WrapContainer/UIAlertView/SafeArea/Panel/Actions";

struct OrderCase {
    const char* name;
    // Title and style of each action, in the order they are added to the alert.
    std::vector<std::pair<std::string, UIAlertActionStyle>> actions;
    // The template each button was copied from, in the order shown.
    std::vector<std::string> templates;
    bool stacked;  // top to bottom rather than left to right
};

class AlertOrder : public SystemViewsTest, public ::testing::WithParamInterface<OrderCase> {};

// Compares each button with its action in four ways: the count, the template it was copied from,
// its title, and its place on screen. Position is checked as well because a correct list could
// still be laid out in another order.
TEST_P(AlertOrder, ButtonsFollowTheOrderOfTheirActions) {
    const OrderCase& c = GetParam();
    auto alert = UIAlertController::WithTitleAndMessage("Title", "Message");
    for (const auto& [title, style] : c.actions) {
        alert->AddAction({title, style});
    }
    ASSERT_TRUE(alert->Present());
    // Lets the alert finish appearing, so that the positions read below are the final ones.
    host_.Step(30);

    UIKit::UIAlertView* view = alert->ActualView();
    ASSERT_EQ(view->ButtonCount(), static_cast<int>(c.actions.size()));
    std::vector<glm::vec2> centres;
    for (int i = 0; i < view->ButtonCount(); ++i) {
        UIKit::UITitledButton* button = view->ButtonAt(i);
        // A button keeps the name of its template, which is how the test tells which one it was
        // copied from.
        EXPECT_EQ(button->Owner().Name(), c.templates[static_cast<std::size_t>(i)]) << i;
        EXPECT_EQ(button->TitleText()->GetText(), c.actions[static_cast<std::size_t>(i)].first) << i;
        EXPECT_TRUE(button->Owner().ActiveInHierarchy()) << i;
        centres.push_back(button->Owner().GetRectTransform()->WorldRect().Center());
    }
    for (std::size_t i = 1; i < centres.size(); ++i) {
        // World y grows upward, so in a stack an earlier button has the larger y. The other
        // coordinate must match, which proves one straight column or row.
        if (c.stacked) {
            EXPECT_GT(centres[i - 1].y, centres[i].y) << "button " << i - 1 << " is above button " << i;
            EXPECT_FLOAT_EQ(centres[i - 1].x, centres[i].x);
        } else {
            EXPECT_LT(centres[i - 1].x, centres[i].x) << "button " << i - 1 << " is left of button " << i;
            EXPECT_FLOAT_EQ(centres[i - 1].y, centres[i].y);
        }
    }
    // The templates themselves stay hidden.
    for (UIKit::UITitledButton* source :
         {view->defaultButtonTemplete, view->cancelButtonTemplete, view->destructiveButtonTemplete}) {
        // The buttons on show are copies. A template left active would appear as an extra button
        // with no action behind it.
        EXPECT_FALSE(source->Owner().ActiveSelf());
    }
}

// CancelFirst and CancelLast hold the same two actions in opposite order, so sorting by style
// would break one of them. Up to two buttons sit side by side, and three are stacked. The lambda
// puts the case name in the test name, as in ButtonsFollowTheOrderOfTheirActions/CancelLast.
INSTANTIATE_TEST_SUITE_P(
    Cases, AlertOrder,
    ::testing::Values(OrderCase{"OneButton", {{"OK", UIAlertActionStyle::Default}}, {"Default"}, false},
                      OrderCase{"CancelFirst",
                                {{"Cancel", UIAlertActionStyle::Cancel}, {"OK", UIAlertActionStyle::Default}},
                                {"Cancel", "Default"},
                                false},
                      OrderCase{"CancelLast",
                                {{"OK", UIAlertActionStyle::Default}, {"Cancel", UIAlertActionStyle::Cancel}},
                                {"Default", "Cancel"},
                                false},
                      OrderCase{"Destructive",
                                {{"Cancel", UIAlertActionStyle::Cancel}, {"Delete", UIAlertActionStyle::Destructive}},
                                {"Cancel", "Destructive"},
                                false},
                      OrderCase{"ThreeStack",
                                {{"Cancel", UIAlertActionStyle::Cancel},
                                 {"Keep", UIAlertActionStyle::Default},
                                 {"Delete", UIAlertActionStyle::Destructive}},
                                {"Cancel", "Default", "Destructive"},
                                true}),
    [](const auto& param) { return std::string(param.param.name); });

using Alert = SystemViewsTest;

TEST_F(Alert, APressCallsItsOwnHandlerOnceThenTheAlertGoes) {
    std::vector<std::string> calls;
    auto alert = UIAlertController::WithTitleAndMessage("Quit", "Do you want to quit the game?");
    // Each handler records the title of the action it is given, so calls shows which handler ran,
    // how often, and whether it received its own action.
    alert->AddAction(
        {"Cancel", UIAlertActionStyle::Cancel, [&](const UIAlertAction& a) { calls.push_back(a.Title()); }});
    alert->AddAction({"OK", UIAlertActionStyle::Default, [&](const UIAlertAction& a) { calls.push_back(a.Title()); }});
    ASSERT_TRUE(alert->Present());
    host_.Step(30);
    ASSERT_EQ(ModalWindows().size(), 1U);

    host_.Click(std::string(kActions) + "/Cancel");
    EXPECT_EQ(calls, (std::vector<std::string>{"Cancel"}));
    // Dismissal has begun but not finished, which opens the window of time that the next presses
    // test.
    EXPECT_TRUE(alert->IsBeingDismissed());
    // Presses while it leaves, on the same button or another, call nothing more.
    alert->ActualView()->ButtonAt(0)->Press();
    // Press goes straight to the button instead of through a click on the screen, so blocked input
    // alone would not stop it; the alert itself must ignore a second choice.
    alert->ActualView()->ButtonAt(1)->Press();
    host_.Step(30);
    EXPECT_EQ(calls, (std::vector<std::string>{"Cancel"}));
    EXPECT_TRUE(ModalWindows().empty());
    // The test still holds the alert after its window has gone, so it can check that the view was
    // unloaded and the parent link cleared.
    EXPECT_FALSE(alert->IsViewLoaded());
    EXPECT_EQ(alert->Parent(), nullptr);
}

TEST_F(Alert, InputIsBlockedWhileTheAlertAppears) {
    int calls = 0;
    auto alert = UIAlertController::WithTitleAndMessage("Title", "Message");
    alert->AddAction({"OK", UIAlertActionStyle::Default, [&](const UIAlertAction&) { ++calls; }});
    alert->Present();
    // Two steps are enough for the window to exist, but not for its appear animation to finish.
    host_.Step(2);
    host_.Click(std::string(kActions) + "/Default");
    host_.Step(30);
    // The early click is dropped and not queued: the count is still 0 after the 30 steps in which
    // the animation ends. The same click then works, so the path was right the first time too.
    EXPECT_EQ(calls, 0) << "the window is blocked until its appear animation completes";
    host_.Click(std::string(kActions) + "/Default");
    EXPECT_EQ(calls, 1);
}

TEST_F(Alert, AnActionWithoutHandlerStillDismisses) {
    auto alert = UIAlertController::WithTitleAndMessage("Title", "Message");
    // With no third value the action has an empty handler, which the press must skip and still
    // close the alert.
    alert->AddAction({"OK", UIAlertActionStyle::Default});
    alert->Present();
    host_.Step(30);
    alert->ActualView()->ButtonAt(0)->Press();
    host_.Step(30);
    EXPECT_TRUE(ModalWindows().empty());
}

TEST_F(Alert, TitleMessageAndTemplateName) {
    auto alert = UIAlertController::WithTitleAndMessage("Error", "Something went wrong.");
    EXPECT_EQ(alert->TemplateName(), "UIAlertView");
    // The alert is never presented here; asking for its view is enough to load it with the texts
    // filled in.
    EXPECT_EQ(alert->ActualView()->titleText->GetText(), "Error");
    EXPECT_EQ(alert->ActualView()->messageText->GetText(), "Something went wrong.");
    // The view is already loaded, so the new message must reach the existing label.
    alert->SetMessage("Again.");
    EXPECT_EQ(alert->ActualView()->messageText->GetText(), "Again.");

    auto other = std::make_shared<UIAlertController>();
    other->SetTemplateName("NoSuchAlertView");
    // An unknown template name is accepted when it is set and fails once the view has to be
    // loaded.
    EXPECT_THROW(other->View(), std::runtime_error);
}

TEST_F(Alert, PresentingWithNoCanvasOpenWarnsAndSaysSo) {
    // Removes the canvas that the fixture added, so Present finds none. It reports this by
    // returning false and logging a warning, not by throwing.
    host_.GetScene().Clear();
    auto alert = UIAlertController::WithTitleAndMessage("Title", "Message");
    EXPECT_FALSE(alert->Present());
    EXPECT_TRUE(Warned("UIAlertController : there is no canvas to present the alert on."));
}

// The shipped alert at 1280x720: a dimmed screen, the panel in the middle with its accent
// strip, Cancel on the left and OK on the right in their own colours.
TEST_F(Alert, PixelsOfAnOpenAlert) {
    auto alert = UIAlertController::WithTitleAndMessage("Title", "Message");
    alert->AddAction({"Cancel", UIAlertActionStyle::Cancel});
    alert->AddAction({"OK", UIAlertActionStyle::Default});
    alert->Present();
    // The appear animation must be over before pixels are read, or the colours would be those of a
    // half-shown alert.
    host_.Step(40);

    // One pixel to sample and its expected colour as 0xRRGGBBAA. Pixel y grows downward, unlike
    // world y: the shadow below the panel is at 516, the panel body at 300.
    struct Probe {
        const char* what;
        int x, y;
        std::uint32_t color;
    };
    // Dim: #05071a at alpha 0xc0 over the white backdrop.
    const Probe probes[] = {
        {"dimmed backdrop", 40, 40, 0x454654FF},  {"panel body", 350, 300, 0x1A1F4AFF},
        {"accent strip", 640, 212, 0x5CE1FFFF},   {"cancel button", 380, 430, 0x2D3474FF},
        {"default button", 900, 430, 0x4C5CFFFF}, {"panel shadow below", 640, 516, 0x292A33FF},
    };
    for (const Probe& p : probes) {
        // The tolerance of 6 leaves room for blending differences. For the dimmed backdrop, red
        // works out as 5 * 192/255 + 255 * 63/255, about 67, and the probe expects 0x45, which is
        // 69.
        EXPECT_TRUE(NearColor(host_.PixelAt(p.x, p.y), p.color, 6)) << p.what;
    }
}

}  // namespace
}  // namespace UIKitTests
