/*
 * Lays pages side by side inside a scroll area and keeps one of them current. SetViewControllers
 * only stores the list; the next Update builds a container and, if there is a template, a dot for
 * each page. Dragging, flicking and clicking a dot all go through ChangePage, which moves the
 * index and tells the delegate, while the content itself is moved by AnimatePaging in the frames
 * without a drag. The index, the dots and the content position therefore agree only once the
 * easing has settled.
 */
#include "UIKit/UIPageView.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "Foundation/Log/Log.h"
#include "Platform/Core/Screen.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/RectTransform.h"
#include "Platform/UI/ScrollRect.h"
#include "Platform/UI/UITime.h"
#include "UIKit/UIView.h"

namespace UIKit {

void UIPageIndicator::OnPointerClick(Platform::PointerEventData& event) {
    (void)event;
    // Calling an empty std::function would throw, so a dot without an action ignores the click.
    if (onClick_) {
        onClick_(index_);
    }
}

void UIPageView::DescribeFields(Platform::FieldTable<UIPageView>& table) {
    table.Field("indicatorTemplete", &UIPageView::indicatorTemplete)
        .Field("indicatorLayout", &UIPageView::indicatorLayout)
        .Field("flickThreshold", &UIPageView::flickThreshold);
}

void UIPageView::Awake() {
    if (indicatorTemplete != nullptr) {
        indicatorTemplete->SetHidden(true);
    }
}

Platform::ScrollRect* UIPageView::GetScrollRect() {
    if (scrollRect_ == nullptr) {
        scrollRect_ = GetComponent<Platform::ScrollRect>();
    }
    return scrollRect_;
}

// Falls back to the page view's own rectangle when the scroll area names no viewport.
Platform::RectTransform* UIPageView::Viewport() {
    Platform::ScrollRect* scroll = GetScrollRect();
    if (scroll != nullptr && scroll->viewport != nullptr) {
        return scroll->viewport;
    }
    return Owner().GetRectTransform();
}

float UIPageView::ViewportWidth() {
    const Platform::RectTransform* viewport = Viewport();
    return viewport == nullptr ? 0.0f : viewport->Size().x;
}

void UIPageView::SetViewControllers(std::vector<UIView*> pages) {
    views = std::move(pages);
    rebuildRequired = true;
}

void UIPageView::Update() {
    if (!views.empty() && rebuildRequired) {
        Rebuild();
    }
    if (!draging) {
        AnimatePaging();
    }
}

void UIPageView::Rebuild() {
    Platform::ScrollRect* scroll = GetScrollRect();
    if (scroll == nullptr || scroll->content == nullptr) {
        Foundation::Log::Warning("{} : UIPageView needs a scroll area with a content.", Owner().Name());
        // Cleared although nothing was laid out, so the warning appears once and not every frame.
        // Another SetViewControllers call is needed to try again.
        rebuildRequired = false;
        return;
    }
    Platform::RectTransform& content = *scroll->content;
    const glm::vec2 viewportSize = Viewport()->Size();
    const float w = viewportSize.x;
    const auto n = static_cast<float>(views.size());
    content.SetSizeDelta({w * n, 0.0f});
    // Half the content width is the resting place of page 0, matching the target in AnimatePaging.
    // With four pages of 300 the content is 1200 wide and starts at x = 600.
    content.SetAnchoredPosition({w * n * 0.5f, 0.0f});

    // A second list replaces the first: its containers and dots go, pages moved out first.
    const std::vector<Platform::GameObject*> oldContainers = std::move(pageContainers_);
    pageContainers_.clear();
    for (UIPageIndicator* old : indicators) {
        old->Owner().Destroy();
    }
    indicators.clear();

    for (std::size_t i = 0; i < views.size(); ++i) {
        Platform::GameObject& container = content.Owner().CreateChild("PageContainer", Platform::TransformKind::Rect);
        Platform::RectTransform* rect = container.GetRectTransform();
        // Side by side from the content's left edge, whatever layout the template has.
        rect->SetAnchorMin({0.0f, 0.5f});
        rect->SetAnchorMax({0.0f, 0.5f});
        rect->SetPivot({0.0f, 0.5f});
        rect->SetSizeDelta(viewportSize);
        rect->SetAnchoredPosition({w * static_cast<float>(i), 0.0f});
        // A null entry still gets its container and dot, which keeps positions and indices in step
        // with the list.
        if (views[i] != nullptr) {
            views[i]->Owner().SetParent(&container);
        }
        pageContainers_.push_back(&container);

        if (indicatorTemplete != nullptr && indicatorLayout != nullptr) {
            Platform::GameObject& dot = indicatorLayout->Owner().AddChild(indicatorTemplete->Owner().Clone());
            // Awake hid the template, so each copy is switched on here.
            dot.SetActive(true);
            if (auto* indicator = dot.GetComponent<UIPageIndicator>()) {
                indicator->SetIndex(static_cast<int>(i));
                indicator->AddClickAction([this](int index) { ChangePage(index); });
                indicators.push_back(indicator);
            }
        }
    }
    for (Platform::GameObject* old : oldContainers) {
        old->Destroy();
    }
    // A rebuild returns to the first page without telling the delegate, since this bypasses
    // ChangePage.
    SetCurrentPageIndex(0);
    rebuildRequired = false;
}

void UIPageView::SetCurrentPageIndex(int index) {
    // An empty list would give -1 here; the lower bound of 0 keeps the clamp range valid and the
    // index at 0.
    const int last = std::max(0, static_cast<int>(views.size()) - 1);
    currentPageIndex = std::clamp(index, 0, last);
    for (UIPageIndicator* indicator : indicators) {
        indicator->SetIsFocus(indicator->Index() == currentPageIndex);
    }
}

void UIPageView::ChangePage(int index) {
    const int before = currentPageIndex;
    SetCurrentPageIndex(index);
    // Compared after clamping: on the last of four pages, ChangePage(4) ends at 3 again and the
    // delegate hears nothing.
    if (currentPageIndex != before && delegate_ != nullptr) {
        delegate_->OnPageChange(*this, currentPageIndex);
    }
}

void UIPageView::AnimatePaging() {
    Platform::ScrollRect* scroll = GetScrollRect();
    if (scroll == nullptr || scroll->content == nullptr) {
        return;
    }
    Platform::RectTransform& content = *scroll->content;
    const float contentWidth = content.SizeDelta().x;
    // With four pages of 300 the target for page 2 is -600 + 600 = 0, and for page 3 it is -300.
    const glm::vec2 target{-ViewportWidth() * static_cast<float>(currentPageIndex) + contentWidth * 0.5f, 0.0f};
    // Leftover scroll velocity would otherwise work against the easing.
    scroll->StopMovement();
    // The share of the remaining distance covered this frame: 0.1 at a sixtieth of a second. The
    // cap at 1 makes a long frame land on the target instead of overshooting it.
    const float t = std::min(1.0f, Platform::UITime::DeltaTime() * 0.3f * 20.0f);
    const glm::vec2 from = content.AnchoredPosition();
    content.SetAnchoredPosition(from + (target - from) * t);
}

void UIPageView::OnBeginDrag(Platform::PointerEventData& event) {
    (void)event;
    draging = true;
}

void UIPageView::OnDrag(Platform::PointerEventData& event) {
    Platform::ScrollRect* scroll = GetScrollRect();
    const float w = ViewportWidth();
    if (scroll != nullptr && scroll->content != nullptr && w > 0.0f) {
        const float contentWidth = scroll->content->SizeDelta().x;
        const float p = std::clamp(-(scroll->content->AnchoredPosition().x - contentWidth * 0.5f), 0.0f, contentWidth);
        // Adding half a page rounds to the nearest one. With pages of 300 and the content at x =
        // 200, p is 400 and (400 + 150) / 300 truncates to page 1; at x = 100, p is 500 and page 2
        // wins.
        ChangePage(static_cast<int>((p + w * 0.5f) / w));
    }
    // Only the latest delta is kept, so a flick is judged by the speed just before release, not by
    // the whole distance dragged.
    dragVector_ = event.delta;
}

void UIPageView::OnEndDrag(Platform::PointerEventData& event) {
    (void)event;
    const Platform::Rect safeArea = Platform::Screen::Main().SafeArea();
    const float s = std::min(safeArea.size.x, safeArea.size.y);
    // With a shorter side of 1080 and the default threshold of 0.1, a last delta of 20 pixels
    // gives 400 / 1080 = 0.37 and counts, while 10 pixels gives 0.09 and does not.
    if (s > 0.0f && glm::dot(dragVector_, dragVector_) / s > flickThreshold) {
        const int sign = dragVector_.x < 0.0f ? -1 : 1;
        // A flick to the left has sign -1 and so moves to the next page.
        ChangePage(currentPageIndex - sign);
    }
    draging = false;
}

}  // namespace UIKit
