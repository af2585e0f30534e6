// Screens that name their own title and tab in their templates, and bar items by tag.
#include "Platform/Render/Text.h"
#include "Platform/Scene/Scene.h"
#include "Platform/UI/Button.h"
#include "UIKit/Support/UIKitHarness.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UITabController.h"

namespace UIKitTests {
namespace {

using Placeholders = UIKitTest;

// A template can carry placeholders that name a screen's navigation item and tab item, and loading
// the view copies their texts into those items. The tests make recording screens from a template
// with placeholders and from one without, load them directly or through a container, and compare
// the items with what the template or the code had set. The link runs both ways while the view
// lives: a later title is also written back into the placeholder. Looking up bar items by tag is
// tested on a navigation host of its own.
struct PlaceholderCase {
    const char* templateName;
    const char* navigationTitle;
    const char* tabTitle;
    const char* tabIcon;
};

// GoogleTest finds this overload by the argument's type and uses it to describe the parameter in
// its output.
void PrintTo(const PlaceholderCase& c, std::ostream* os) {
    *os << c.templateName;
}

class PlaceholderBinding : public UIKitTest, public ::testing::WithParamInterface<PlaceholderCase> {};

// A title set in code stands until a placeholder brings its own; an inactive one is passed by.
TEST_P(PlaceholderBinding, TheFirstActivePlaceholdersNameTheItemsWhenTheViewLoads) {
    const PlaceholderCase& c = GetParam();
    auto screen = Make("Screen", c.templateName);
    // Set before loading, so the checks can tell a title the placeholder replaced from one that
    // was left alone.
    screen->NavigationItem().SetTitle("From code");
    screen->TabBarItem().SetTitle("From code");
    screen->LoadViewIfNeeded();
    EXPECT_EQ(screen->NavigationItem().Title(), c.navigationTitle);
    EXPECT_EQ(screen->TabBarItem().Title(), c.tabTitle);
    EXPECT_EQ(screen->TabBarItem().IconSprite(), c.tabIcon);
    // A template without a placeholder gives null here, and then there is nothing whose hiding
    // could be checked.
    if (UIKit::UITabItemPlaceholder* tab = screen->TabBarItem().Placeholder()) {
        EXPECT_TRUE(tab->Hidden());
    }
}

// The template name doubles as the test name, so it must be unique among the rows and hold only
// characters GoogleTest accepts in names.
INSTANTIATE_TEST_SUITE_P(
    Placeholders, PlaceholderBinding,
    ::testing::Values(PlaceholderCase{"PlaceholderView", "Stage select", "Songs", "UI/Icons/Songs"},
                      PlaceholderCase{"PlainView", "From code", "From code", ""}),
    [](const ::testing::TestParamInfo<PlaceholderCase>& row) { return std::string(row.param.templateName); });

TEST_F(Placeholders, ALaterTitleIsWrittenIntoThePlaceholderAndHeard) {
    auto screen = Make("Screen", "PlaceholderView");
    screen->LoadViewIfNeeded();
    std::vector<std::string> heard;
    // Subscribed after loading, so the title brought by the placeholder is not in the list and
    // only the later one is heard.
    auto listening = screen->NavigationItem().OnTitleChange().Subscribe(
        [&heard](const std::string& title) { heard.push_back(title); });
    screen->NavigationItem().SetTitle("Difficulty");
    EXPECT_EQ(screen->NavigationItem().Placeholder()->Title(), "Difficulty");
    EXPECT_EQ(heard, (std::vector<std::string>{"Difficulty"}));
}

// The items outlive the view: once it is gone they point into nothing of it.
TEST_F(Placeholders, AnUnloadedViewLeavesNoPlaceholderBehind) {
    auto screen = Make("Screen", "PlaceholderView");
    Root().PresentChildController(screen, false, {});
    screen->Dismiss(false);
    // The view goes with a later frame, not inside Dismiss. The shared pointer keeps the
    // controller and its items alive past that.
    host_.Step();
    EXPECT_EQ(screen->NavigationItem().Placeholder(), nullptr);
    EXPECT_EQ(screen->TabBarItem().Placeholder(), nullptr);
    // With no placeholder left to write into, the item still has to store the title itself.
    screen->NavigationItem().SetTitle("After");
    EXPECT_EQ(screen->NavigationItem().Title(), "After");
}

TEST_F(Placeholders, TheTabBarShowsTheTitlesTheScreensNamed) {
    auto& object = host_.GetScene().AddRoot(loader_.Instantiate("UI/Containers/TabHost"));
    auto tabs = std::make_shared<UIKit::UITabController>();
    tabs->SetTempleteView(object.GetComponent<UIKit::UITabView>());
    auto named = Make("Named", "PlaceholderView");
    auto plain = Make("Plain");
    plain->TabBarItem().SetTitle("Plain");
    // No frame is stepped afterwards: the buttons already exist when Init returns, in the order of
    // the list. The first title comes from the template, the second from the code above.
    tabs->Init({named, plain});
    const auto& buttons = object.GetComponent<UIKit::UITabView>()->tabBar->ButtonItems();
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0]->titleText->GetText(), "Songs");
    EXPECT_EQ(buttons[1]->titleText->GetText(), "Plain");
}

TEST_F(Placeholders, BarItemsAreFoundByTagAndType) {
    auto& object = host_.GetScene().AddRoot(loader_.Instantiate("UI/Containers/NavigationHost"));
    const UIKit::UINavigationBar& bar = *object.GetComponent<UIKit::UINavigationView>()->navigationBar;
    auto* done = bar.FindBarItem<UIKit::UIBarButtonItem>("done");
    ASSERT_NE(done, nullptr);
    EXPECT_NE(done->GetButton(), nullptr);
    // Tag and type must both match. The item tagged "label" is found as a plain bar item, but
    // asking for it as a button item gives null, just as an unknown tag does.
    EXPECT_NE(bar.FindBarItem<UIKit::UIBarItem>("label"), nullptr);
    EXPECT_EQ(bar.FindBarItem<UIKit::UIBarButtonItem>("label"), nullptr);
    EXPECT_EQ(bar.FindBarItem<UIKit::UIBarItem>("missing"), nullptr);
}

}  // namespace
}  // namespace UIKitTests
