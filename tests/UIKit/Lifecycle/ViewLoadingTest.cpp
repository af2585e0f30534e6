// Lazy loading of a controller's view from its template, and what happens once it is gone.
#include <gmock/gmock.h>

#include "UIKit/NotImplementedError.h"
#include "UIKit/Support/UIKitHarness.h"
#include "UIKit/UIViewBundle.h"

namespace UIKitTests {

// Sets no template name and so relies on the default, which the first test expects to be
// "TitleView", like the name of its view type. It counts its loads in a public field instead of
// writing to the journal.
class TitleViewController : public UIKit::UIViewController<TitleView> {
public:
    void ViewDidLoad() override { ++loads; }
    int loads = 0;
};

namespace {

using ViewLoading = UIKitTest;

// IsViewLoaded() asks without loading. The first View() loads, and the second View() and
// LoadViewIfNeeded() find the view in place, so the count stays at 1.
TEST_F(ViewLoading, ReadingTheViewTwiceLoadsItOnce) {
    auto title = std::make_shared<TitleViewController>();
    EXPECT_FALSE(title->IsViewLoaded());
    UIKit::UIView* first = title->View();
    EXPECT_EQ(title->View(), first);
    title->LoadViewIfNeeded();
    EXPECT_EQ(title->loads, 1);
    EXPECT_EQ(title->TemplateName(), "TitleView");
    ASSERT_NE(title->ActualView(), nullptr);
    // The instance bears the plain name of its template; lookups by path such as
    // "Canvas/PlainView" in the other tests depend on this.
    EXPECT_EQ(first->Owner().Name(), "TitleView");
    EXPECT_TRUE(first->IsInitialized());
}

TEST_F(ViewLoading, AnAdoptedViewIsUsedInsteadOfTheTemplate) {
    auto& object = host_.GetScene().Find("Canvas")->CreateChild("Existing", Platform::TransformKind::Rect);
    auto& existing = object.AddComponent<UIKit::UIView>();
    // The template name leads nowhere on purpose: if the controller tried its template instead of
    // the adopted view, View() would throw.
    auto controller = Make("Adopting", "NoSuchTemplate");
    controller->SetTempleteView(&existing);
    EXPECT_EQ(controller->View(), &existing);
    // An adopted view counts as loaded like any other, so DidLoad is heard, and heard once, by the
    // time View() has returned.
    EXPECT_EQ(TakeJournal(), Journal{"Adopting.DidLoad"});
    EXPECT_EQ(existing.LifecycleDelegate(), controller.get());

    // Once that view is gone, showing the controller again falls back to its template.
    controller->SetTemplateName("PlainView");
    // The step lets the destruction run through. After it the controller must have let go of the
    // adopted view, or View() would hand out a dead pointer instead of loading PlainView.
    object.Destroy();
    host_.Step();
    EXPECT_EQ(controller->View()->Owner().Name(), "PlainView");
}

// A try block is used instead of EXPECT_THROW because the text of the error is checked too. FAIL()
// leaves the test at once if nothing is thrown.
TEST_F(ViewLoading, AMissingTemplateIsAnErrorNamingIt) {
    auto controller = Make("Lost", "NoSuchTemplate");
    try {
        controller->View();
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "UIViewAsset : NoSuchTemplate is not found.");
    }
    // A failed load leaves the controller as it was before, without a view.
    EXPECT_FALSE(controller->IsViewLoaded());
}

// Two ways to be refused: the template has a view of another type, or it has no view at all. Both
// give a warning that names the controller's class and the template, and then an exception.
// ViewDidLoad() must not run for a refused view, hence the count of 0.
TEST_F(ViewLoading, AViewOfTheWrongTypeIsRefusedWithAWarning) {
    auto title = std::make_shared<TitleViewController>();
    title->SetTemplateName("PlainView");
    EXPECT_THROW(title->View(), std::runtime_error);
    EXPECT_TRUE(Warned("TitleViewController : view template \"PlainView\" is a UIView, not a TitleView."));
    EXPECT_EQ(title->loads, 0);

    auto plain = Make("Plain", "NotAView");
    EXPECT_THROW(plain->View(), std::runtime_error);
    EXPECT_TRUE(Warned("RecordingController : view template \"NotAView\" has no view."));
}

TEST_F(ViewLoading, ShownAgainAfterDismissalItWarnsAndLoadsAFreshView) {
    auto controller = Make("Again");
    Root().PresentChildController(controller, false, {});
    UIKit::UIView* first = controller->View();
    controller->Dismiss(false);
    // A frame passes so that the old view is gone before the second presentation. The next test
    // leaves this step out.
    host_.Step();
    EXPECT_TRUE(Root().ChildViewControllers().empty());
    EXPECT_EQ(host_.Find("Canvas/PlainView"), nullptr);
    TakeJournal();

    Root().PresentChildController(controller, false, {});
    EXPECT_TRUE(Warned("RecordingController : View has been unloaded once."));
    // The journal was emptied after the dismissal, so DidLoad here belongs to the second view.
    EXPECT_EQ(TakeJournal(), (Journal{"Again.DidLoad", "Again.WillAppear", "Again.DidAppear"}));
    EXPECT_NE(host_.Find("Canvas/PlainView"), nullptr);
    EXPECT_EQ(Root().ChildViewControllers().size(), 1u);
    (void)first;
}

// Shown again in the frame it was dismissed in: the old view's end must not take the new one.
TEST_F(ViewLoading, ShownAgainInTheSameFrameKeepsTheNewView) {
    auto controller = Make("Quick");
    Root().PresentChildController(controller, false, {});
    controller->Dismiss(false);
    Root().PresentChildController(controller, false, {});
    // The destruction of the old view runs to its end here, when the new one is already in place
    // under the same controller.
    host_.Step();
    ASSERT_TRUE(controller->IsViewLoaded());
    EXPECT_FALSE(controller->View()->Owner().IsDestroyPending());
    EXPECT_EQ(Root().ChildViewControllers().size(), 1u);
    // A count of 1 shows that the old view has left the canvas, not just the controller.
    EXPECT_EQ(host_.GetScene().Find("Canvas")->ChildCount(), 1u);
}

TEST_F(ViewLoading, AControllerDroppedWhileShownTakesItsViewDown) {
    auto controller = Make("Dropped");
    // Placed directly and not through PresentChildController, so the controller gets no parent
    // that would keep it alive.
    controller->PlaceView(*host_.GetScene().Find("Canvas"));
    UIKit::UIView* view = controller->View();
    EXPECT_EQ(view->LifecycleDelegate(), controller.get());
    // The last reference goes here, and the controller's end must bring its view down. The raw
    // pointer taken above must not be followed after the next step.
    controller.reset();
    host_.Step();  // the view's end reaches no controller
    EXPECT_EQ(host_.Find("Canvas/PlainView"), nullptr);
}

// No frame is stepped: the sequence up to DidUnload must be complete when Dismiss returns. The
// disappear pair is heard although the view never appeared.
TEST_F(ViewLoading, AViewNeverPlacedDiesWithItsController) {
    auto controller = Make("Loose");
    controller->View();
    controller->Dismiss(false);  // destroyed at once: no scene will do it later
    EXPECT_FALSE(controller->IsViewLoaded());
    EXPECT_EQ(TakeJournal(),
              (Journal{"Loose.DidLoad", "Loose.WillDisappear", "Loose.DidDisappear", "Loose.DidUnload"}));
}

// These calls are part of the interface but must throw, so that a caller notices at once instead
// of waiting for something that is not shown.
TEST_F(ViewLoading, NotOfferedFeaturesSaySo) {
    auto controller = Make("Any");
    EXPECT_THROW(Root().ShowDetail(controller, false), UIKit::NotImplementedError);
    EXPECT_THROW(Root().PresentAsPopOver(controller, false), UIKit::NotImplementedError);
    EXPECT_THROW(UIKit::UIViewBundle::Named("Variant"), UIKit::NotImplementedError);
}

// A bundle whose repository is missing can still be constructed and says so in the log. After that
// FindView answers with null, while InstantiateView throws.
TEST_F(ViewLoading, ABundleWithoutRepositoryFindsNothing) {
    UIKit::UIViewBundle bundle(source_, "UI/Nothing");
    EXPECT_TRUE(Warned("UIViewAsset : UI/Nothing holds no view repository."));
    EXPECT_EQ(bundle.FindView("PlainView"), nullptr);
    EXPECT_THROW(bundle.InstantiateView("PlainView"), std::runtime_error);

    // Constructed without a path, the bundle finds the shipped templates. Asking for PlainView as
    // a TitleView gives null, whereas a controller loading it that way throws.
    UIKit::UIViewBundle shipped(source_);
    EXPECT_NE(shipped.FindView<TitleView>(), nullptr);
    EXPECT_EQ(shipped.FindView<TitleView>("PlainView"), nullptr);
}

// A page's own templates are found after the shipped ones; the shipped ones keep their names.
TEST_F(ViewLoading, AnAddedRepositoryIsSearchedAfterTheMainOne) {
    UIKit::UIViewBundle bundle(source_);
    EXPECT_EQ(bundle.FindView("ExtraView"), nullptr);
    bundle.AddRepository("UI/ExtraViews");
    // Adding the same path a second time is allowed, and lookups go on working afterwards.
    bundle.AddRepository("UI/ExtraViews");
    ASSERT_NE(bundle.FindView("ExtraView"), nullptr);
    // The shipped PlainView is a plain UIView, so null here means that the added repository has
    // not taken over its name.
    EXPECT_EQ(bundle.FindView<TitleView>("PlainView"), nullptr);
    EXPECT_NE(bundle.InstantiateView("ExtraView"), nullptr);

    // A path without a repository leads to a warning and leaves those added earlier searchable.
    bundle.AddRepository("UI/Nothing");
    EXPECT_TRUE(Warned("UIViewAsset : UI/Nothing holds no view repository."));
    EXPECT_NE(bundle.FindView("ExtraView"), nullptr);
}

// A missing template gives null, on the first request and on a repeated one, while a template that
// exists but cannot be read throws TemplateError. Callers can thus tell the two apart.
TEST_F(ViewLoading, TheTemplateSourceKnowsMissingFromBroken) {
    EXPECT_EQ(source_.GetObjectTemplate("UI/Nothing"), nullptr);
    EXPECT_EQ(source_.GetObjectTemplate("UI/Nothing"), nullptr);
    const Platform::GameObject* plain = source_.GetObjectTemplate("UI/Views/PlainView");
    ASSERT_NE(plain, nullptr);
    // The same pointer comes back, so a template is kept between requests and not built anew for
    // each.
    EXPECT_EQ(source_.GetObjectTemplate("UI/Views/PlainView"), plain);
    try {
        source_.GetObjectTemplate("UI/Broken");
        FAIL() << "no error";
    } catch (const Platform::TemplateError& error) {
        // Fragments are compared, not the whole message: its wording may change as long as it
        // still names the template and "colour".
        EXPECT_THAT(error.what(), ::testing::HasSubstr("Broken"));
        EXPECT_THAT(error.what(), ::testing::HasSubstr("colour"));
    }
}

// The window name is static and belongs to no single controller. The fixture's destructor sets it
// again, so a test that stops halfway does not hand its name on to the next.
TEST_F(ViewLoading, ModalWindowsUseTheConfiguredTemplate) {
    UIKit::UIViewController<>::SetDefualtModalWindow("GameModalWindow");
    EXPECT_THROW(Root().PresentModally(Make("Dialog"), true), std::runtime_error);
    UIKit::UIViewController<>::SetDefualtModalWindow("");
    Root().PresentModally(Make("Dialog"), true);
    EXPECT_NE(host_.Find("UIModalItemHostingWindow"), nullptr);
}

// Replacing a canvas's root controller must not let the old one take the canvas down.
TEST_F(ViewLoading, AReplacedRootControllerLeavesTheCanvasAlone) {
    auto child = Make("Child");
    Root().PresentChildController(child, false, {});
    // From here on Root() is the new controller. The child outlives the old root through the local
    // pointer, so its Parent() must be null and not point to a controller that is gone.
    canvas_->SetRootViewController(std::make_shared<UIKit::UICanvasController>());
    host_.Step();
    ASSERT_NE(host_.Find("Canvas"), nullptr);
    EXPECT_EQ(child->Parent(), nullptr);
    EXPECT_EQ(canvas_->LifecycleDelegate(), canvas_->RootViewController().get());
}

}  // namespace
}  // namespace UIKitTests
