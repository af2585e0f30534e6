// The alerts and controls page ("GalleryAlerts"), loaded as the game loads it and used as a
// player would: each alert style opens, answers and closes; the busy indicator runs two seconds.
#include <SDL.h>
#include <gtest/gtest.h>

#include "Platform/Animation/AnimationTypes.h"
#include "Platform/Headless/HeadlessHost.h"
#include "Platform/Render/RenderTypes.h"
#include "Platform/Scene/RectTransform.h"
#include "Platform/UI/UITypes.h"
#include "UIKit/Controls/UIActivityIndicatorView.h"
#include "UIKit/Controls/UITitledButton.h"
#include "UIKit/UICanvas.h"
#include "UIKit/UIContext.h"
#include "UIKit/UIModalItemHostingWindow.h"
#include "Velmora.Presentation/Assets/LocalizeHelper.h"
#include "Velmora.Presentation/Gallery/AlertsPage.h"
#include "Velmora.Presentation/Gallery/GalleryController.h"

namespace Velmora::Presentation {
namespace {

using namespace Platform;

// Object path to the answer buttons of an open alert. It starts at the alert's own window, not at
// the page, so it leads nowhere while no alert is open.
constexpr std::string_view kActions = "UIModalItemHostingWindow/WrapContainer/UIAlertView/SafeArea/Panel/Actions";
constexpr int kFinger = 0;

class AlertsPageTest : public ::testing::Test {
protected:
    // The types and the composition root have to be registered before LoadScene, which needs them
    // to build the page's components and connect them. The size is a parameter so that a derived
    // fixture can load the same page in another shape.
    explicit AlertsPageTest(PixelSize size = {1280, 720}) : host(size) {
        TypeRegistry& types = TypeRegistry::Default();
        RegisterRenderTypes(types);
        RegisterUITypes(types);
        RegisterAnimationTypes(types);
        RegisterGalleryTypes(types);  // the page bar at the bottom; the page's own types too
        // The page's own part of the gallery's composition root; the page bar stays unbound.
        host.GetEngine().Scenes().RegisterCompositionRoot(
            "GallerySceneInstaller", [this](SceneContext& context) { InstallAlertsPage(context, host.Keys()); });
        host.LoadScene("GalleryAlerts");
        host.Step(2);
    }
    // The unload is asynchronous, so one more frame is run for it while the host and this fixture,
    // which the composition root's callback captures, are still alive.
    ~AlertsPageTest() override {
        host.GetEngine().Scenes().UnloadSceneAsync("GalleryAlerts");
        host.Step();
    }

    // Looks for the alert's window by type among all canvases. One already marked for destruction
    // may still be listed until it is really removed, so it counts as closed.
    bool AlertOpen() const {
        for (UIKit::UICanvas* canvas : UIKit::UICanvas::Canvases()) {
            if (dynamic_cast<UIKit::UIModalItemHostingWindow*>(canvas) != nullptr &&
                !canvas->Owner().IsDestroyPending()) {
                return true;
            }
        }
        return false;
    }

    HeadlessHost host;
};

// The button and the answer are object names used to build click paths. The title is a
// localisation key looked up when the test runs, so that check does not depend on the language,
// while the status is compared word for word.
struct StyleCase {
    const char* name;
    const char* button;  // on the page
    const char* answer;  // in the alert
    const char* title;   // its localisation key
    const char* status;
};

class AlertStyles : public AlertsPageTest, public ::testing::WithParamInterface<StyleCase> {};

TEST_P(AlertStyles, EachStyleOpensAnswersAndCloses) {
    const StyleCase& c = GetParam();
    host.Click(std::string("GalleryAlerts/SafeArea/Alerts/") + c.button, kFinger);
    // Gives the alert 30 frames to open before its title is read and an answer is clicked. The
    // same wait after the answer lets it close.
    host.Step(30);
    ASSERT_TRUE(AlertOpen());
    EXPECT_EQ(host.TextOf("UIModalItemHostingWindow/WrapContainer/UIAlertView/SafeArea/Panel/Title"),
              LocalizeHelper::Get(c.title));
    host.Click(std::string(kActions) + "/" + c.answer, kFinger);
    host.Step(30);
    EXPECT_FALSE(AlertOpen());
    EXPECT_EQ(host.TextOf("GalleryAlerts/SafeArea/Alerts/Status"), c.status);
}

// Two rows open the same confirmation and differ only in the answer, so both outcomes are covered.
// The name becomes part of the test's name, so it must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, AlertStyles,
    ::testing::Values(StyleCase{"OneButton", "OneButton", "Default", "gallery_alerts_notice_title", "OK pressed"},
                      StyleCase{"Cancel", "Confirm", "Cancel", "gallery_alerts_confirm_title", "Cancelled"},
                      StyleCase{"Confirm", "Confirm", "Default", "gallery_alerts_confirm_title",
                                "OK pressed: the stage would start"},
                      StyleCase{"Destructive", "Destructive", "Destructive", "gallery_alerts_delete_title",
                                "Deleted (nothing is, in the gallery)"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(AlertsPageTest, TheBackKeyClosesAnOpenAlertWithoutAnAnswer) {
    host.Click("GalleryAlerts/SafeArea/Alerts/Destructive", kFinger);
    host.Step(30);
    ASSERT_TRUE(AlertOpen());
    // The first press is taken by the open alert and must not reach the page as well. The second,
    // with the alert gone, gets the page's own message.
    host.KeyPress(SDLK_ESCAPE);
    host.Step(30);
    EXPECT_FALSE(AlertOpen());
    EXPECT_EQ(host.TextOf("GalleryAlerts/SafeArea/Alerts/Status"), "Back pressed: the alert closed without an answer");
    host.KeyPress(SDLK_ESCAPE);
    EXPECT_EQ(host.TextOf("GalleryAlerts/SafeArea/Alerts/Status"), "Back pressed: a screen would close here");
}

// The confirmation at 1280x720: Cancel on the left in the quiet colour, OK on the right in
// the page's blue, the panel's accent strip across its top.
TEST_F(AlertsPageTest, PixelsOfTheConfirmation) {
    host.Click("GalleryAlerts/SafeArea/Alerts/Confirm", kFinger);
    // Waits 40 frames, longer than the other tests, as a colour read during the opening would not
    // match exactly.
    host.Step(40);
    // Colours are written as red, green, blue and alpha, so the final FF means fully opaque.
    EXPECT_EQ(host.PixelAt(380, 430), 0x2D3474FFU);
    EXPECT_EQ(host.PixelAt(900, 430), 0x4C5CFFFFU);
    EXPECT_EQ(host.PixelAt(640, 212), 0x5CE1FFFFU);
}

TEST_F(AlertsPageTest, TheBusyIndicatorRunsForTwoSeconds) {
    host.Click("GalleryAlerts/SafeArea/Busy/Start", kFinger);
    host.Step();
    auto* busy = host.Get("GalleryAlerts/SafeArea/Busy/Indicator/UIActivityIndicatorView")
                     .GetComponent<UIKit::UIActivityIndicatorView>();
    // Checked with ASSERT because the pointer is used right after. It also stays in use to the
    // end, so the indicator must stop animating without being destroyed.
    ASSERT_NE(busy, nullptr);
    EXPECT_TRUE(busy->IsAnimating());
    EXPECT_EQ(host.TextOf("GalleryAlerts/SafeArea/Busy/BusyStatus"), "Loading...");
    // With the single step above this makes 111 frames, and the next 15 make 126. The end must
    // fall between them, which brackets 120 frames, two seconds at 60 a second.
    host.Step(110);
    EXPECT_TRUE(busy->IsAnimating());
    host.Step(15);
    EXPECT_FALSE(busy->IsAnimating());
    EXPECT_EQ(host.TextOf("GalleryAlerts/SafeArea/Busy/BusyStatus"), "Done");
}

TEST_F(AlertsPageTest, LockingTheTitledButtonDimsItAndSelectingChangesTheImages) {
    host.Click("GalleryAlerts/SafeArea/Controls/Lock", kFinger);
    auto* locked = host.Get("GalleryAlerts/SafeArea/Controls/Buttons/Locked").GetComponent<UIKit::UITitledButton>();
    // The lock has to act within the click, as no frame is stepped before this check.
    EXPECT_FALSE(locked->Interactable());
    EXPECT_EQ(host.TextOf("GalleryAlerts/SafeArea/Controls/ControlsStatus"), "Locked: title and icon dimmed");
    host.Click("GalleryAlerts/SafeArea/Controls/Stars/Star3", kFinger);
    EXPECT_EQ(host.TextOf("GalleryAlerts/SafeArea/Controls/ControlsStatus"), "Rank: 3 of 3 stars");
    host.Click("GalleryAlerts/SafeArea/Controls/Difficulties/Ultimate", kFinger);
    EXPECT_EQ(host.TextOf("GalleryAlerts/SafeArea/Controls/ControlsStatus"), "Difficulty: Ultimate");
}

class PortraitAlertsPage : public AlertsPageTest {
protected:
    // Swaps width and height before the scene is loaded, so the page is laid out as portrait from
    // the start and not turned later.
    PortraitAlertsPage() : AlertsPageTest({720, 1280}) {}
};

TEST_F(PortraitAlertsPage, PanelsGoIntoAColumnThatFitsTheScreen) {
    auto* page = host.Get("GalleryAlerts").GetComponent<AlertsPage>();
    EXPECT_TRUE(page->IsPortrait());
    // The panel's name is added to each failure message, since the same checks run for all four.
    for (const char* panel : {"Alerts", "Busy", "Controls", "Band"}) {
        const glm::vec2 centre = host.ScreenCenterOf(std::string("GalleryAlerts/SafeArea/") + panel);
        EXPECT_GT(centre.x, 0.0F) << panel;
        EXPECT_LT(centre.x, 720.0F) << panel;
        EXPECT_LT(centre.y, 1280.0F) << panel;
    }
    // Screen y grows downwards, so the smaller value puts Alerts above Controls, as a column
    // requires.
    EXPECT_LT(host.ScreenCenterOf("GalleryAlerts/SafeArea/Alerts").y,
              host.ScreenCenterOf("GalleryAlerts/SafeArea/Controls").y);
}

}  // namespace
}  // namespace Velmora::Presentation
