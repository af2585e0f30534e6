// What a view does by itself: hiding, the input blocker, animations, and its buttons bound to
// its controller by name.
#include "Platform/Render/CanvasGroup.h"
#include "Platform/UI/Button.h"
#include "UIKit/Support/UIKitHarness.h"

namespace UIKitTests {

// The controller the fixture "MenuView" was made for.
class MenuController : public UIKit::UIViewController<UIKit::UIView> {
public:
    // The name given to RegisterAction is the one a button's link is matched by, so both it and
    // the template name must be in place before the view is made.
    MenuController() {
        SetTemplateName("MenuView");
        RegisterAction("OnStart", &MenuController::OnStart);
    }
    void OnStart() { ++starts; }
    int starts = 0;
};

// Another controller using the same template: the link is not meant for it.
class OtherMenuController : public MenuController {};

namespace {

using Views = UIKitTest;

TEST_F(Views, HiddenIsTheObjectsOwnActiveFlag) {
    auto& view = canvas_->Owner().CreateChild("Panel", Platform::TransformKind::Rect).AddComponent<UIKit::UIView>();
    EXPECT_FALSE(view.Hidden());
    view.SetHidden(true);
    // ActiveSelf reads the object's own flag and not that of its parents, which is the one
    // SetHidden is expected to flip.
    EXPECT_FALSE(view.Owner().ActiveSelf());
    EXPECT_TRUE(view.Hidden());
    view.SetHidden(false);
    EXPECT_TRUE(view.Owner().ActiveSelf());
}

TEST_F(Views, AViewGetsItsCanvasGroupWhenItWakes) {
    auto& view = canvas_->Owner().CreateChild("Panel", Platform::TransformKind::Rect).AddComponent<UIKit::UIView>();
    // No frame has been stepped: adding the component is enough to wake the view and give it its
    // group.
    EXPECT_TRUE(view.IsInitialized());
    // An assertion that stops the test, because the group is dereferenced below.
    ASSERT_EQ(view.Owner().GetComponents<Platform::CanvasGroup>().size(), 1u);
    view.SetAlpha(0.5f);
    view.SetInteractable(false);
    view.SetBlockRaycast(false);
    const auto& group = *view.Owner().GetComponent<Platform::CanvasGroup>();
    EXPECT_EQ(group.Alpha(), 0.5f);
    EXPECT_FALSE(group.Interactable());
    EXPECT_FALSE(group.BlocksRaycasts());
}

TEST_F(Views, TheInputBlockerIsMadeOnceAndCoversTheView) {
    auto menu = std::make_shared<MenuController>();
    menu->PlaceView(canvas_->Owner());
    UIKit::UIView& view = *menu->View();
    EXPECT_TRUE(view.UserInteraction());
    view.SetUserInteraction(false);
    // The repeated call is deliberate: it must find the first blocker and not add another.
    view.SetUserInteraction(false);
    EXPECT_FALSE(view.UserInteraction());

    std::size_t blockers = 0;
    for (auto* child : view.Owner().Children()) {
        blockers += child->Name() == "Blocking" ? 1 : 0;
    }
    EXPECT_EQ(blockers, 1u);
    auto& blocker = *view.Owner().Find("Blocking");
    // The last sibling lies over the others, so the blocker meets a click before the "Start"
    // button does.
    EXPECT_EQ(blocker.SiblingIndex(), view.Owner().ChildCount() - 1);

    host_.Step();
    host_.Click("Canvas/MenuView/Start");
    host_.Step();
    EXPECT_EQ(menu->starts, 0) << "the blocker takes the click";

    view.SetUserInteraction(true);
    EXPECT_TRUE(view.UserInteraction());
    // The blocker is switched off, not destroyed, so the reference taken above still holds.
    EXPECT_FALSE(blocker.ActiveSelf());
    host_.Click("Canvas/MenuView/Start");
    host_.Step();
    EXPECT_EQ(menu->starts, 1);
}

TEST_F(Views, AnimationsCompleteAtOnceWithoutAnimatorOrTrigger) {
    auto plain = Make("Plain");
    plain->PlaceView(canvas_->Owner());
    bool done = false;
    plain->View()->Animate("appear", [&] { done = true; });
    EXPECT_TRUE(done);

    auto animated = Make("Animated", "AnimatedView");
    animated->PlaceView(canvas_->Owner());
    // Reset, or the first half's completion would make the check below pass by itself.
    done = false;
    // This view has an animator but no such trigger, so here a warning comes with the completion.
    animated->View()->Animate("Shake", [&] { done = true; });
    EXPECT_TRUE(done);
    EXPECT_TRUE(Warned("There is no trigger in the animator."));
}

TEST_F(Views, ButtonsAreBoundToTheControllerTheTemplateNames) {
    auto menu = std::make_shared<MenuController>();
    menu->PlaceView(canvas_->Owner());
    EXPECT_TRUE(Warned("Action info is broke. : MenuView"));
    host_.Step();
    host_.Click("Canvas/MenuView/Start");
    host_.Step();
    EXPECT_EQ(menu->starts, 1);
    // Clicking these two must leave the count at 1: neither reaches OnStart.
    host_.Click("Canvas/MenuView/Options");
    host_.Click("Canvas/MenuView/Credits");
    host_.Step();
    EXPECT_EQ(menu->starts, 1);
}

TEST_F(Views, ALinkMadeForAnotherControllerBindsNothing) {
    // The action "OnStart" is registered here too, through the base constructor, so what keeps the
    // button unbound is the controller the link was made for. No warning is expected.
    auto other = std::make_shared<OtherMenuController>();
    other->PlaceView(canvas_->Owner());
    EXPECT_TRUE(warnings_.empty());
    host_.Step();
    host_.Click("Canvas/MenuView/Start");
    host_.Step();
    EXPECT_EQ(other->starts, 0);
}

TEST_F(Views, ButtonsGoQuietWhenTheirViewIsUnloaded) {
    auto menu = std::make_shared<MenuController>();
    Root().PresentChildController(menu, false, {});
    // Fetched while the view is up, as its path may lead nowhere after the dismissal.
    auto* start = host_.Get("Canvas/MenuView/Start").GetComponent<Platform::Button>();
    start->Press();
    menu->Dismiss(false);
    // Pressed directly and with no frame since the dismissal, so the binding must be gone by the
    // time Dismiss returns. Only the first press counts.
    start->Press();
    EXPECT_EQ(menu->starts, 1);
}

}  // namespace
}  // namespace UIKitTests
