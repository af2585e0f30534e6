// Presenting and dismissing children, in place and in modal windows.
#include "Platform/Render/Canvas.h"
#include "UIKit/Support/UIKitHarness.h"
#include "UIKit/UIModalItemHostingWindow.h"

namespace UIKitTests {
namespace {

using Presentation = UIKitTest;

// Stands in for a navigation controller: what is shown from its children is pushed onto it.
class FakeNavigation : public RecordingController {
public:
    using RecordingController::RecordingController;
    // Records the controller and does nothing more: no view is loaded or placed, and the
    // completion is dropped without being run.
    void PresentChildController(const Ptr& controller, bool, Completion) override { pushed.push_back(controller); }
    std::vector<Ptr> pushed;

protected:
    // AddChild goes by this answer when it decides whether the new child gets a
    // NavigationController().
    bool IsNavigationController() const override { return true; }
};

// Picks the modal windows out of all live canvases by their type, so the fixture's own canvas is
// left out. The order is that of Canvases(), and the test of the sorting orders relies on it being
// the order in which the windows were opened.
std::vector<UIKit::UIModalItemHostingWindow*> ModalWindows() {
    std::vector<UIKit::UIModalItemHostingWindow*> windows;
    for (UIKit::UICanvas* canvas : UIKit::UICanvas::Canvases()) {
        if (auto* window = dynamic_cast<UIKit::UIModalItemHostingWindow*>(canvas)) {
            windows.push_back(window);
        }
    }
    return windows;
}

// No frame is stepped here. Without animation the view is loaded, both appear calls are made and
// the completion has run by the time the call returns.
TEST_F(Presentation, PresentingAtOnceCompletesBeforeReturning) {
    auto child = Make("Child");
    bool completed = false;
    Root().PresentChildController(child, false, [&] { completed = true; });
    EXPECT_TRUE(completed);
    EXPECT_EQ(TakeJournal(), (Journal{"Child.DidLoad", "Child.WillAppear", "Child.DidAppear"}));
    EXPECT_EQ(child->Parent(), &Root());
    EXPECT_EQ(child->View()->Owner().Parent(), &canvas_->Owner());
    EXPECT_FALSE(child->IsBeingPresented());
}

TEST_F(Presentation, AnAnimatedPresentationCompletesWhenAppearEnds) {
    auto child = Make("Child", "AnimatedView");
    bool completed = false;
    Root().PresentChildController(child, true, [&] { completed = true; });
    EXPECT_TRUE(child->IsBeingPresented());
    // After two frames the animation must still be running and after four it must be over, which
    // fits the three frames that ScriptedAnimator plays by default.
    host_.Step(2);
    EXPECT_FALSE(completed);
    host_.Step(2);
    EXPECT_TRUE(completed);
    EXPECT_FALSE(child->IsBeingPresented());
}

TEST_F(Presentation, ASecondPresentationWhileOneRunsIsIgnoredWithAWarning) {
    auto child = Make("Child", "AnimatedView");
    int completions = 0;
    Root().PresentChildController(child, true, [&] { ++completions; });
    Root().PresentChildController(child, true, [&] { ++completions; });
    // The modal way is refused as well, and it must not leave an empty window behind. The
    // completion of a refused presentation is dropped, not run, so the count ends at 1.
    Root().PresentModally(child, true);
    EXPECT_TRUE(Warned("UICanvasController : RecordingController is already being presented."));
    host_.Step(4);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Root().ChildViewControllers().size(), 1u);
    EXPECT_TRUE(ModalWindows().empty());
    EXPECT_EQ(TakeJournal(), (Journal{"Child.DidLoad", "Child.WillAppear(animated)", "Child.DidAppear"}));
}

// There is no parent to take the child out, so the controller has to see to its own view. The end
// of the animation, the completion and the removal of the view all fall within three frames.
TEST_F(Presentation, AControllerWithoutParentDismissesItselfAfterDisappear) {
    auto lone = Make("Lone", "AnimatedView");
    lone->PlaceView(canvas_->Owner());
    bool completed = false;
    lone->Dismiss(true, [&] { completed = true; });
    host_.Step(3);
    EXPECT_TRUE(completed);
    EXPECT_EQ(host_.Find("Canvas/AnimatedView"), nullptr);
    EXPECT_FALSE(lone->IsViewLoaded());
}

TEST_F(Presentation, AddingAChildMovesItAndFollowsTheNewParentsKind) {
    auto navigation = std::make_shared<FakeNavigation>("Nav", journal_);
    auto plain = Make("Plain");
    auto child = Make("Child");
    navigation->AddChild(child);
    EXPECT_EQ(child->NavigationController(), navigation.get());

    // There is no RemoveFromParent() in between: AddChild itself takes the child out of the old
    // parent's list. It also clears the link to the navigation controller, as the new parent is
    // not one.
    plain->AddChild(child);
    EXPECT_EQ(child->Parent(), plain.get());
    EXPECT_EQ(child->NavigationController(), nullptr);
    EXPECT_TRUE(navigation->ChildViewControllers().empty());
    EXPECT_EQ(&child->FindRootViewController(), plain.get());

    child->RemoveFromParent();
    EXPECT_EQ(child->Parent(), nullptr);
    EXPECT_TRUE(plain->ChildViewControllers().empty());
}

TEST_F(Presentation, ShowFromInsideANavigationControllerPushesOntoIt) {
    auto navigation = std::make_shared<FakeNavigation>("Nav", journal_);
    auto top = Make("Top");
    navigation->AddChild(top);
    auto next = Make("Next");
    // Show hands the new controller to the navigation controller above top, so top gains no child
    // of its own.
    top->Show(next, true);
    ASSERT_EQ(navigation->pushed.size(), 1u);
    EXPECT_EQ(navigation->pushed[0], next);
    EXPECT_TRUE(top->ChildViewControllers().empty());
}

TEST_F(Presentation, EachModalWindowDrawsAboveEveryOverlay) {
    // The first window must go one above the highest canvas, and the second one above the first:
    // 5, then 6, then 7.
    canvas_->GetCanvas()->SetSortingOrder(5);
    auto first = Make("First");
    auto second = Make("Second");
    Root().PresentModally(first, true);
    first->PresentModally(second, true);
    host_.Step(4);

    const auto windows = ModalWindows();
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_EQ(windows[0]->GetCanvas()->SortingOrder(), 6);
    EXPECT_EQ(windows[1]->GetCanvas()->SortingOrder(), 7);
    // The newest window is also the last root object of the scene.
    EXPECT_EQ(&windows[1]->Owner(), host_.GetScene().RootObjects().back());
    for (auto* window : windows) {
        EXPECT_EQ(window->Owner().Name(), "UIModalItemHostingWindow");
    }
    // Each window has a root controller of its own, and that one becomes the parent of the dialog,
    // not the controller that presented it.
    EXPECT_EQ(first->Parent(), windows[0]->RootViewController().get());
    EXPECT_EQ(second->Parent(), windows[1]->RootViewController().get());
    // First has finished appearing before Second is loaded, although both are shown animated:
    // PlainView does not hold the transition up, while AnimatedView takes frames.
    EXPECT_EQ(TakeJournal(), (Journal{"First.DidLoad", "First.WillAppear(animated)", "First.DidAppear",
                                      "Second.DidLoad", "Second.WillAppear(animated)", "Second.DidAppear"}));
}

// Two animations run one after the other, and the caller's completion waits for both: it has not
// run after three frames and has run after five.
TEST_F(Presentation, DismissingAModalTakesItsWindowDownBeforeCompleting) {
    auto dialog = Make("Dialog", "AnimatedView");
    Root().PresentModally(dialog, true);
    host_.Step(4);
    TakeJournal();

    bool completed = false;
    dialog->Dismiss(true, [&] { completed = true; });
    host_.Step(3);  // the dialog's own "disappear"
    EXPECT_FALSE(completed);
    EXPECT_EQ(ModalWindows().size(), 1u);
    host_.Step(2);  // then the window's
    EXPECT_TRUE(completed);
    // One more frame lets the window's destruction finish, which leaves the canvas as the only
    // root object.
    host_.Step();
    EXPECT_TRUE(ModalWindows().empty());
    EXPECT_EQ(host_.GetScene().RootObjects().size(), 1u);
    EXPECT_EQ(TakeJournal(), (Journal{"Dialog.WillDisappear(animated)", "Dialog.DidDisappear", "Dialog.DidUnload"}));
}

TEST_F(Presentation, ANestedModalClosesAloneAndTheOuterStaysUsable) {
    auto outer = Make("Outer");
    auto inner = Make("Inner");
    Root().PresentModally(outer, true);
    outer->PresentModally(inner, true);
    host_.Step(4);
    // Closes the inner window alone, even though it was opened from inside the outer one. The
    // outer dialog keeps its window and its loaded view and can be dismissed afterwards in the
    // usual way.
    inner->Dismiss(true);
    host_.Step(4);
    ASSERT_EQ(ModalWindows().size(), 1u);
    EXPECT_EQ(ModalWindows()[0]->RootViewController()->ChildViewControllers().front(), outer);
    EXPECT_TRUE(outer->IsViewLoaded());

    outer->Dismiss(true);
    host_.Step(4);
    EXPECT_TRUE(ModalWindows().empty());
}

// WillDisappear stands before DidAppear because Dismiss is called while the appear animation is
// still to run. Eight frames leave room for the dialog's animations and for that of the window.
TEST_F(Presentation, AModalDismissedWhileAppearingStillClosesCleanly) {
    auto dialog = Make("Dialog", "AnimatedView");
    bool completed = false;
    Root().PresentModally(dialog, true);
    dialog->Dismiss(true, [&] { completed = true; });
    host_.Step(8);
    EXPECT_TRUE(completed);
    EXPECT_TRUE(ModalWindows().empty());
    EXPECT_EQ(TakeJournal(), (Journal{"Dialog.DidLoad", "Dialog.WillAppear(animated)", "Dialog.WillDisappear(animated)",
                                      "Dialog.DidAppear", "Dialog.DidDisappear", "Dialog.DidUnload"}));
}

// Its scene going away takes the window and the dialog down without a dangling callback.
TEST_F(Presentation, AModalWhoseSceneIsClearedEndsQuietly) {
    auto dialog = Make("Dialog");
    Root().PresentModally(dialog, true);
    host_.Step();
    TakeJournal();
    // Clearing acts at once, so the checks below need no step. The view goes first here and the
    // controller learns of it afterwards, hence DidUnload ahead of the disappear pair, the reverse
    // of a dismissal.
    host_.GetScene().Clear();
    EXPECT_TRUE(ModalWindows().empty());
    EXPECT_EQ(TakeJournal(), (Journal{"Dialog.DidUnload", "Dialog.WillDisappear", "Dialog.DidDisappear"}));
    EXPECT_EQ(dialog->Parent(), nullptr);
    // Another frame gives any callback left over from the window's transition the chance to run,
    // and it must not touch what was destroyed.
    host_.Step();
}

}  // namespace
}  // namespace UIKitTests
