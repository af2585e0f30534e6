// Paging through views: the rebuild on the next frame, the indicators, clamping, easing onto a
// page, and dragging and flicking.
#include "Platform/Core/Screen.h"
#include "Platform/Scene/RectTransform.h"
#include "Platform/Scene/Scene.h"
#include "Platform/UI/ScrollRect.h"
#include "UIKit/Support/UIKitHarness.h"
#include "UIKit/UIPageView.h"

namespace UIKitTests {
namespace {

using UIKit::UIPageView;

// The fixture puts a page host and three plain views into the scene, hands the views over as
// pages, attaches the delegate and runs one frame so the rebuild is done before a test body
// starts. Tests then turn pages by index, by an indicator click or by hand-made pointer events,
// and read the result from the current index, the focused indicators, the delegate's log or the
// content's x. Pages are 300 wide and page 0 rests at x = 450, so page n rests at 450 - 300n.
// Anything that eases needs frames stepped before its position is read.
struct DelegateLog : UIKit::IPageViewDelegate {
    void OnPageChange(UIPageView&, int index) override { pages.push_back(index); }
    std::vector<int> pages;
};

// The base class is built first, so host_ and loader_ can already be used in the initializer list
// that binds hostObject_.
class PageViewTest : public UIKitTest {
protected:
    PageViewTest() : hostObject_(host_.GetScene().AddRoot(loader_.Instantiate("UI/Containers/PageHost"))) {
        pageView_ = hostObject_.GetComponent<UIPageView>();
        // The views start as roots of the scene; the rebuild later moves each one into a container
        // of its own.
        for (int i = 0; i < 3; ++i) {
            auto& page = host_.GetScene().AddRoot(loader_.Instantiate("UI/Views/PlainView"));
            pages_.push_back(page.GetComponent<UIKit::UIView>());
        }
        pageView_->SetViewControllers(pages_);
        pageView_->SetDelegate(&delegate_);
        // Setting the list only asks for a rebuild. This frame carries it out; without it there
        // would be no indicators or containers to test.
        host_.Step(1);
    }

    // Gathers all the focused indices instead of stopping at the first, so a comparison with a
    // one-element list fails both when no indicator is lit and when two are.
    std::vector<int> Focused() const {
        std::vector<int> focused;
        for (const auto* indicator : pageView_->Indicators()) {
            if (indicator->IsFocus()) {
                focused.push_back(indicator->Index());
            }
        }
        return focused;
    }

    float ContentX() const { return hostObject_.Find("Viewport/Content")->GetRectTransform()->AnchoredPosition().x; }

    // One event serves all three calls with no frame between them, so the delta is the only thing
    // that tells one gesture from another.
    void Drag(glm::vec2 delta) {
        Platform::PointerEventData event;
        event.delta = delta;
        pageView_->OnBeginDrag(event);
        pageView_->OnDrag(event);
        pageView_->OnEndDrag(event);
    }

    Platform::GameObject& hostObject_;
    UIPageView* pageView_ = nullptr;
    std::vector<UIKit::UIView*> pages_;
    DelegateLog delegate_;
};

TEST_F(PageViewTest, TheNextFrameLaysThePagesSideBySideWithOneIndicatorEach) {
    EXPECT_FALSE(pageView_->RebuildRequired());
    const auto* content = hostObject_.Find("Viewport/Content");
    ASSERT_EQ(content->ChildCount(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& container = content->Child(i);
        EXPECT_EQ(container.Name(), "PageContainer");
        EXPECT_EQ(pages_[i]->Owner().Parent(), &container) << i;
        EXPECT_EQ(container.GetRectTransform()->Size(), (glm::vec2{300.0f, 200.0f})) << i;
        // Left edges at 0, 300 and 600.
        EXPECT_EQ(container.GetRectTransform()->AnchoredPosition().x, 300.0f * static_cast<float>(i)) << i;
    }
    // Three pages of 300 make the width of 900.
    EXPECT_EQ(content->GetRectTransform()->SizeDelta(), (glm::vec2{900.0f, 0.0f}));
    ASSERT_EQ(pageView_->Indicators().size(), 3u);
    EXPECT_EQ(pageView_->Indicators()[2]->Index(), 2);
    EXPECT_FALSE(hostObject_.Find("Indicators/Indicator")->ActiveSelf()) << "the template stays hidden";
    // The braces make a list holding the single index 0, not an empty list.
    EXPECT_EQ(Focused(), std::vector<int>{0});
    EXPECT_EQ(pageView_->CurrentPageIndex(), 0);
}

TEST_F(PageViewTest, TheIndexIsClampedAndFocusesExactlyItsIndicator) {
    // With three pages the valid range is 0 to 2: 5 drops to 2, -3 rises to 0 and 1 passes
    // unchanged.
    const std::pair<int, int> cases[] = {{5, 2}, {-3, 0}, {1, 1}};
    for (const auto& [asked, expected] : cases) {
        pageView_->SetCurrentPageIndex(asked);
        EXPECT_EQ(pageView_->CurrentPageIndex(), expected) << asked;
        EXPECT_EQ(Focused(), std::vector<int>{expected}) << asked;
    }
}

TEST_F(PageViewTest, TheDelegateHearsOnlyRealChanges) {
    // Page 0 is already current, so nothing is reported. 2 is a change, and 9 is clamped to 2,
    // which is current by then, so the log ends with one entry.
    pageView_->ChangePage(0);
    pageView_->ChangePage(2);
    pageView_->ChangePage(9);
    EXPECT_EQ(delegate_.pages, std::vector<int>{2});
}

TEST_F(PageViewTest, AClickOnAnIndicatorTurnsToItsPage) {
    Platform::PointerEventData click;
    pageView_->Indicators()[1]->OnPointerClick(click);
    EXPECT_EQ(pageView_->CurrentPageIndex(), 1);
    EXPECT_EQ(delegate_.pages, std::vector<int>{1});
}

TEST_F(PageViewTest, TheContentEasesOntoTheCurrentPage) {
    EXPECT_NEAR(ContentX(), 450.0f, 0.01f) << "page 0";
    pageView_->ChangePage(2);
    // After a single frame the content must lie strictly between the two rests, which rules out
    // both a jump and no movement.
    host_.Step(1);
    EXPECT_GT(ContentX(), -150.0f);
    EXPECT_LT(ContentX(), 450.0f) << "on its way";
    // The long run lets the easing settle; the wider tolerance of 0.5 leaves room for what remains
    // of the approach.
    host_.Step(120);
    EXPECT_NEAR(ContentX(), -150.0f, 0.5f) << "page 2";
}

TEST_F(PageViewTest, FlicksTurnOnePageAndSlowDragsDoNot) {
    // The safe area's shorter side is 720 by default: a flick needs more than 72 squared pixels.
    struct Flick {
        const char* name;
        int from;
        glm::vec2 delta;
        int to;
    };
    // The squared lengths are 20 x 20 = 400, above 72, and 5 x 5 = 25, below it. Moving left goes
    // forward, and on page 0 a flick to the right has no page to go to.
    const Flick flicks[] = {
        {"fast to the left on page 0", 0, {-20.0f, 0.0f}, 1},
        {"fast to the right on page 1", 1, {20.0f, 0.0f}, 0},
        {"fast to the right on page 0 stays", 0, {20.0f, 0.0f}, 0},
        {"slow to the left", 0, {-5.0f, 0.0f}, 0},
    };
    Platform::Screen::Main().SetSafeArea({{0.0f, 0.0f}, {1280.0f, 720.0f}});
    for (const Flick& f : flicks) {
        pageView_->SetCurrentPageIndex(f.from);
        // Dragging picks the page from where the content lies, so the content must first come to
        // rest on the starting page or an earlier row would leak into this one.
        host_.Step(120);
        Drag(f.delta);
        EXPECT_EQ(pageView_->CurrentPageIndex(), f.to) << f.name;
        EXPECT_FALSE(pageView_->draging) << f.name;
    }
}

TEST_F(PageViewTest, DraggingPicksThePageUnderTheViewportsCentre) {
    auto* content = hostObject_.Find("Viewport/Content")->GetRectTransform();
    Platform::PointerEventData event;
    pageView_->OnBeginDrag(event);
    // Page 1 rests at 150 and page 2 at -150, with the halfway point at 0. At 130 the content is
    // 20 beyond page 1's rest and still nearest to it.
    content->SetAnchoredPosition({450.0f - 320.0f, 0.0f});  // a little past half of page 1
    pageView_->OnDrag(event);
    EXPECT_EQ(pageView_->CurrentPageIndex(), 1);
    // OnEndDrag has not been called, so the drag is still open. Easing would have pulled the
    // content back towards 150.
    host_.Step(3);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().x, 130.0f) << "no easing while the finger is down";
}

TEST_F(PageViewTest, ASecondListReplacesTheFirst) {
    pageView_->SetViewControllers({pages_[0], pages_[1]});
    host_.Step(2);
    EXPECT_EQ(pageView_->Indicators().size(), 2u);
    EXPECT_EQ(hostObject_.Find("Indicators")->ChildCount(), 3u) << "the template and two dots";
    // The containers of the first list are gone, not merely hidden, or the count would be higher.
    EXPECT_EQ(hostObject_.Find("Viewport/Content")->ChildCount(), 2u);
}

}  // namespace
}  // namespace UIKitTests
