// A tab controller: one child shown at a time, unanimated switches with the right appearance
// calls, and the bar's buttons made from its template and following the selection.
#include "Platform/Render/Text.h"
#include "Platform/Scene/Scene.h"
#include "Platform/UI/Button.h"
#include "UIKit/Support/UIKitHarness.h"
#include "UIKit/UITabController.h"

namespace UIKitTests {
namespace {

using UIKit::UITabController;

// A tab host from the scene supplies the view and its bar, and three titled screens become the
// tabs, with A selected first. The fixture presents the controller, steps a frame and empties the
// journal, so a test sees only the calls it causes. Shown and Selected report the screens and the
// bar buttons in tab order, which lets one list of flags check both and prove that they agree.
// Switching takes effect inside the call, while dismissal needs frames.
class TabTest : public UIKitTest {
public:
    TabTest() {
        auto& object = host_.GetScene().AddRoot(loader_.Instantiate("UI/Containers/TabHost"));
        view_ = object.GetComponent<UIKit::UITabView>();
        tabs_ = std::make_shared<UITabController>();
        tabs_->SetTempleteView(view_);
        for (const char* name : {"A", "B", "C"}) {
            auto screen = Make(name);
            // The title is set before Init, so it is there when the bar makes its buttons.
            screen->TabBarItem().SetTitle(std::string("Tab ") + name);
            screens_.push_back(screen);
        }
        tabs_->Init({screens_[0], screens_[1], screens_[2]});
        Root().PresentChildController(tabs_, false, {});
        host_.Step(1);
        TakeJournal();
    }

    std::vector<bool> Shown() const {
        std::vector<bool> shown;
        for (const auto& s : screens_) {
            shown.push_back(!s->View()->Hidden());
        }
        return shown;
    }
    std::vector<bool> Selected() const {
        std::vector<bool> selected;
        for (const auto* button : view_->tabBar->ButtonItems()) {
            selected.push_back(button->IsSelected());
        }
        return selected;
    }

    UIKit::UITabView* view_ = nullptr;
    std::shared_ptr<UITabController> tabs_;
    std::vector<std::shared_ptr<RecordingController>> screens_;
};

TEST_F(TabTest, TheBarHasOneTitledButtonPerTabAndTheFirstIsSelected) {
    const auto& buttons = view_->tabBar->ButtonItems();
    ASSERT_EQ(buttons.size(), 3u);
    EXPECT_EQ(buttons[1]->titleText->GetText(), "Tab B");
    // The button is copied from a template that stays hidden, so the copy has to be made active in
    // its own right.
    EXPECT_TRUE(buttons[1]->Owner().ActiveSelf());
    EXPECT_TRUE(view_->tabBar->tabBarItemTemplete->Hidden());
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(Selected(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(screens_[1]->TabController(), tabs_.get());
}

TEST_F(TabTest, SwitchesGiveUnanimatedAppearanceCallsToTheRightChildren) {
    struct Switch {
        int to;
        Journal calls;
        std::vector<bool> shown;
    };
    // The rows run in order on one controller, each starting where the last ended: A to A gives no
    // calls, then A to C, then C to B. Index 7 does not exist; it is not clamped to the last tab
    // but refused with a warning, so B stays selected.
    const Switch switches[] = {
        {0, {}, {true, false, false}},
        {2, {"A.WillDisappear", "A.DidDisappear", "C.WillAppear", "C.DidAppear"}, {false, false, true}},
        {1, {"C.WillDisappear", "C.DidDisappear", "B.WillAppear", "B.DidAppear"}, {false, true, false}},
        {7, {}, {false, true, false}},
    };
    for (const Switch& s : switches) {
        tabs_->SetSelectedIndex(s.to);
        EXPECT_EQ(TakeJournal(), s.calls) << s.to;
        EXPECT_EQ(Shown(), s.shown) << s.to;
        // The same flags are expected of the bar, since its selected button must follow the
        // visible screen.
        EXPECT_EQ(Selected(), s.shown) << s.to;
    }
    EXPECT_TRUE(Warned("UITabController : there is no tab 7."));
    EXPECT_EQ(tabs_->SelectedViewController(), screens_[1]);
}

TEST_F(TabTest, AnIconWithoutAnImageToShowItOnlyWarns) {
    screens_[1]->TabBarItem().SetIconSprite("Sprites/Star");
    // Handing over the same screens again makes the bar build its buttons anew, and that is when
    // the icon is read and found to have no image to go to.
    tabs_->SetViewControllers({screens_[0], screens_[1], screens_[2]});
    EXPECT_TRUE(Warned("UITabBarItemButton : Icon image is not attached."));
    EXPECT_EQ(view_->tabBar->ButtonItems().size(), 3u) << "the buttons are made all the same";
    EXPECT_EQ(view_->tabBar->ButtonItems()[1]->titleText->GetText(), "Tab B");
}

TEST_F(TabTest, TappingAButtonSelectsItsTab) {
    Platform::PointerEventData click;
    // Clicks the inner button as a pointer would, so the path from the button through the bar to
    // the controller is tested too.
    view_->tabBar->ButtonItems()[2]->button->OnPointerClick(click);
    EXPECT_EQ(tabs_->SelectedIndex(), 2);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true}));
}

TEST_F(TabTest, AChildDismissingItselfDismissesTheTabs) {
    // B is not even the selected tab. A tab cannot be removed on its own, so its request is handed
    // up and the whole tab controller goes.
    screens_[1]->Dismiss(false);
    // The views are unloaded in later frames, not inside Dismiss.
    host_.Step(2);
    EXPECT_FALSE(tabs_->IsViewLoaded());
    EXPECT_TRUE(Root().ChildViewControllers().empty());
}

}  // namespace
}  // namespace UIKitTests
