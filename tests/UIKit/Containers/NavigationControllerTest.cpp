// A navigation controller: screens in wrap containers, the wrap containers' animations, and
// the bar's title and back button following the top of the stack.
#include <map>

#include "Platform/Scene/RectTransform.h"
#include "Platform/Scene/Scene.h"
#include "Platform/UI/Button.h"
#include "UIKit/Support/UIKitHarness.h"
#include "UIKit/UINavigationController.h"

namespace UIKitTests {
namespace {

using UIKit::UINavigationController;

// Starts each test from a settled stack holding only screen A. Screens B, C and D exist but are
// not loaded until they enter the stack, which is why B.DidLoad opens the journal of the first
// push.
class NavigationTest : public UIKitTest {
public:
    NavigationTest() {
        auto& object = host_.GetScene().AddRoot(loader_.Instantiate("UI/Containers/NavigationHost"));
        view_ = object.GetComponent<UIKit::UINavigationView>();
        nav_ = std::make_shared<UINavigationController>();
        nav_->SetTempleteView(view_);
        for (const char* name : {"A", "B", "C", "D"}) {
            screens_[name] = Make(name);
            screens_[name]->NavigationItem().SetTitle(std::string("Title ") + name);
        }
        nav_->Init(screens_["A"]);
        Root().PresentChildController(nav_, false, {});
        // The frame lets the presentation of A finish, and taking the journal drops its entries,
        // so a test sees only the calls it causes itself.
        host_.Step(1);
        TakeJournal();
    }

    // An unknown name throws here, whereas the map's own operator[] would quietly add a null
    // screen.
    std::shared_ptr<RecordingController> operator[](const std::string& name) { return screens_.at(name); }
    UIKit::UINavigationBar& Bar() { return *view_->navigationBar; }
    // Gives null once the screen has left the stack, which the tests use as proof of removal.
    UIKit::UIView* Wrap(const std::string& name) { return nav_->WrapContainerOf(*screens_.at(name)); }
    std::size_t WrapCount() const {
        std::size_t count = 0;
        for (auto* child : view_->contentsTransform->Owner().Children()) {
            // Destruction is deferred, so a wrap that is going away can still be listed among the
            // children; leaving it out counts the wraps that will remain.
            count += child->Name() == "WrapContainer" && !child->IsDestroyPending() ? 1 : 0;
        }
        return count;
    }

    // Points into the host object in the scene; the fixture does not own it.
    UIKit::UINavigationView* view_ = nullptr;
    std::shared_ptr<UINavigationController> nav_;
    std::map<std::string, std::shared_ptr<RecordingController>> screens_;
};

TEST_F(NavigationTest, EachScreenSitsInItsOwnShownCopyOfTheWrapTemplate) {
    ASSERT_NE(Wrap("A"), nullptr);
    EXPECT_EQ((*this)["A"]->View()->Owner().Parent(), &Wrap("A")->Owner());
    EXPECT_FALSE(Wrap("A")->Hidden());
    EXPECT_TRUE(view_->wrapContainerTemplete->Hidden()) << "the template stays hidden";
    EXPECT_EQ((*this)["A"]->NavigationController(), nav_.get());
}

TEST_F(NavigationTest, PushSuspendsTheOldWrapAndHidesItWhenDone) {
    nav_->Push((*this)["B"], true);
    // The Will calls come within Push itself, while the Did calls wait for the animation. Until
    // then the old wrap stays visible and input is off; four frames are enough to finish.
    EXPECT_EQ(TakeJournal(), (Journal{"B.DidLoad", "A.WillDisappear(animated)", "B.WillAppear(animated)"}));
    EXPECT_FALSE(Wrap("A")->Hidden()) << "suspending";
    EXPECT_FALSE(nav_->View()->UserInteraction());
    host_.Step(4);
    EXPECT_EQ(TakeJournal(), (Journal{"A.DidDisappear", "B.DidAppear"}));
    EXPECT_TRUE(Wrap("A")->Hidden());
    EXPECT_TRUE(nav_->View()->UserInteraction());
    EXPECT_EQ(WrapCount(), 2u);
}

TEST_F(NavigationTest, PopDestroysTheOldWrapWithTheViewAndResumesTheRevealed) {
    nav_->Push((*this)["B"], false);
    EXPECT_TRUE(Wrap("A")->Hidden()) << "hidden at once without animation";
    host_.Step(1);
    TakeJournal();
    nav_->Pop(true);
    EXPECT_EQ(TakeJournal(), (Journal{"B.WillDisappear(animated)", "A.WillAppear(animated)"}));
    EXPECT_FALSE(Wrap("A")->Hidden());
    host_.Step(4);
    // The order is part of the check: B is unloaded only after it has been told that it
    // disappeared.
    EXPECT_EQ(TakeJournal(), (Journal{"A.DidAppear", "B.DidDisappear", "B.DidUnload"}));
    EXPECT_EQ(Wrap("B"), nullptr);
    EXPECT_EQ(WrapCount(), 1u);
}

TEST_F(NavigationTest, PopToDestroysTheIntermediateWrapsAtOnce) {
    for (const char* name : {"B", "C", "D"}) {
        nav_->Push((*this)[name], false);
    }
    host_.Step(1);
    TakeJournal();
    // From A, B, C, D only D and B take part in the transition. C loses its wrap within the call,
    // without appear or disappear calls, and its DidUnload follows in a later frame. A and B leave
    // two wraps.
    nav_->PopToViewController((*this)["B"], true);
    EXPECT_EQ(Wrap("C"), nullptr);
    EXPECT_EQ(TakeJournal(), (Journal{"D.WillDisappear(animated)", "B.WillAppear(animated)"})) << "C is told nothing";
    host_.Step(4);
    EXPECT_EQ(TakeJournal(), (Journal{"C.DidUnload", "B.DidAppear", "D.DidDisappear", "D.DidUnload"}));
    EXPECT_EQ(WrapCount(), 2u);
    EXPECT_EQ(Bar().Title(), "Title B");
}

TEST_F(NavigationTest, TheBarFollowsTheTop) {
    struct Step {
        const char* name;
        std::function<void(NavigationTest&)> act;
        std::string title;
        bool back;
    };
    // The steps build on each other, so their order matters. Renaming B while C is on top leaves
    // the bar alone, and the new title Under shows only when the pop reveals B. The back button is
    // off whenever A is the single screen left.
    const Step steps[] = {
        {"root", [](NavigationTest&) {}, "Title A", false},
        {"push B", [](NavigationTest& test) { test.nav_->Push(test["B"], false); }, "Title B", true},
        {"push C", [](NavigationTest& test) { test.nav_->Push(test["C"], false); }, "Title C", true},
        {"top renamed", [](NavigationTest& test) { test["C"]->NavigationItem().SetTitle("Renamed"); }, "Renamed", true},
        {"screen below renamed", [](NavigationTest& test) { test["B"]->NavigationItem().SetTitle("Under"); }, "Renamed",
         true},
        {"pop", [](NavigationTest& test) { test.nav_->Pop(false); }, "Under", true},
        {"pop to root", [](NavigationTest& test) { test.nav_->PopToViewController(test["A"], false); }, "Title A",
         false},
        {"set list",
         [](NavigationTest& test) {
             test.nav_->SetViewControllers({test["C"], test["D"]});
         },
         "Title D", true},
    };
    for (const Step& s : steps) {
        s.act(*this);
        host_.Step(1);
        EXPECT_EQ(Bar().Title(), s.title) << s.name;
        EXPECT_EQ(Bar().BackButtonActive(), s.back) << s.name;
    }
}

TEST_F(NavigationTest, AScreenLeavingFromBelowTheTopOrByANewListTakesItsWrapAlong) {
    for (const char* name : {"B", "C"}) {
        nav_->Push((*this)[name], false);
    }
    host_.Step(1);
    TakeJournal();

    bool done = false;
    // Without animation the completion runs before the call returns, so done is checked with no
    // frame in between.
    nav_->DismissChildController((*this)["B"], false, [&] { done = true; });
    EXPECT_TRUE(done);
    EXPECT_EQ(Wrap("B"), nullptr);
    host_.Step(1);
    EXPECT_EQ(TakeJournal(), Journal{"B.DidUnload"});
    EXPECT_EQ(WrapCount(), 2u);
    EXPECT_EQ(Bar().Title(), "Title C") << "the top stays";

    // The stack is A, C at this point. C is in both lists and keeps its place without being loaded
    // again, but its wrap is now hidden under D; A is dropped and unloaded.
    nav_->SetViewControllers({(*this)["C"], (*this)["D"]});
    host_.Step(1);
    EXPECT_EQ(Wrap("A"), nullptr);
    EXPECT_TRUE(Wrap("C")->Hidden());
    EXPECT_FALSE(Wrap("D")->Hidden());
    EXPECT_EQ(WrapCount(), 2u);
    EXPECT_EQ(TakeJournal(), (Journal{"D.DidLoad", "A.DidUnload"}));
}

TEST_F(NavigationTest, APopDuringAPushLeavesTheRevealedScreenShownAndFreesInputAtTheEnd) {
    // Three transitions overlap: B is pushed at frame 0, C at frame 1, and the pop comes at frame
    // 3. Input is checked at frames 3, 5 and 7 and may return only when the last transition ends,
    // not when an earlier one does. The suspension of B's wrap, begun by C's push, must not hide B
    // once the pop has brought it back.
    nav_->Push((*this)["B"], true);
    host_.Step(1);
    nav_->Push((*this)["C"], true);
    host_.Step(2);
    EXPECT_FALSE(nav_->View()->UserInteraction()) << "C is still appearing";
    nav_->Pop(true);  // B's wrap is still suspending
    host_.Step(2);
    EXPECT_FALSE(nav_->View()->UserInteraction()) << "B is still resuming";
    EXPECT_FALSE(Wrap("B")->Hidden()) << "the end of its suspension does not hide the top";
    host_.Step(2);
    EXPECT_TRUE(nav_->View()->UserInteraction());
    EXPECT_EQ(nav_->TopViewController(), (*this)["B"]);
    EXPECT_FALSE(Wrap("B")->Hidden());
}

TEST_F(NavigationTest, TheBackButtonPops) {
    nav_->Push((*this)["B"], false);
    auto* back = view_->navigationBar->backButton;
    Platform::PointerEventData click;
    // The click goes straight to the button's handler, so this tests the link from button to pop
    // and not whether a pointer can hit the button.
    back->OnPointerClick(click);
    host_.Step(4);
    EXPECT_EQ(nav_->ViewControllers().size(), 1u);
    EXPECT_EQ(nav_->TopViewController(), (*this)["A"]);
}

// A is already the top and D is not in the stack, so both calls are refused. The last two checks
// make sure that a refused call neither leaves input switched off nor sends a screen any lifecycle
// call.
TEST_F(NavigationTest, MisusesOnlyWarn) {
    nav_->PopToViewController((*this)["A"], true);
    EXPECT_TRUE(Warned("This controller is the top view controller."));
    nav_->DismissChildController((*this)["D"], false, {});
    EXPECT_TRUE(Warned("ViewController is not contain the navigation controller."));
    EXPECT_TRUE(nav_->View()->UserInteraction());
    EXPECT_EQ(TakeJournal(), Journal{});
}

}  // namespace
}  // namespace UIKitTests
