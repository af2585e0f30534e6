#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "Platform/Input/PointerEvents.h"
#include "Platform/Scene/FieldTable.h"
#include "UIKit/UIComponent.h"

namespace Platform {
class RectTransform;
class ScrollRect;
}  // namespace Platform

namespace UIKit {

class UIPageView;
class UIView;

class IPageViewDelegate {
public:
    virtual ~IPageViewDelegate() = default;
    virtual void OnPageChange(UIPageView& pageView, int index) = 0;
};

// One dot under a paged view; a click on it asks for its page.
class UIPageIndicator : public Platform::Reflected<UIPageIndicator, UIComponent>,
                        public Platform::IPointerClickHandler {
public:
    static constexpr std::string_view TypeName = "UIPageIndicator";

    void AddClickAction(std::function<void(int)> action) { onClick_ = std::move(action); }
    int Index() const { return index_; }
    void SetIndex(int index) { index_ = index; }
    // Whether this is the current page's dot.
    bool IsFocus() const { return focus_; }
    void SetIsFocus(bool focus) { focus_ = focus; }

    void OnPointerClick(Platform::PointerEventData& event) override;

private:
    std::function<void(int)> onClick_;
    int index_ = 0;
    bool focus_ = false;
};

// Pages laid side by side in a horizontal scroll area on the same object. A drag follows the
// finger page by page, a quick flick turns one page, and between drags the content eases onto
// the current page.
class UIPageView : public Platform::Reflected<UIPageView, UIComponent>,
                   public Platform::IBeginDragHandler,
                   public Platform::IDragHandler,
                   public Platform::IEndDragHandler {
public:
    static constexpr std::string_view TypeName = "UIPageView";
    static void DescribeFields(Platform::FieldTable<UIPageView>& table);

    // The pages are laid out on the next frame.
    void SetViewControllers(std::vector<UIView*> pages);

    int CurrentPageIndex() const { return currentPageIndex; }
    // Clamped to the pages there are; focuses that page's indicator.
    void SetCurrentPageIndex(int index);
    IPageViewDelegate* Delegate() const { return delegate_; }
    void SetDelegate(IPageViewDelegate* delegate) { delegate_ = delegate; }
    // Tells the delegate when the page really changes.
    void ChangePage(int index);
    const std::vector<UIPageIndicator*>& Indicators() const { return indicators; }
    const std::vector<UIView*>& Pages() const { return views; }
    bool RebuildRequired() const { return rebuildRequired; }

    void OnBeginDrag(Platform::PointerEventData& event) override;
    void OnDrag(Platform::PointerEventData& event) override;
    void OnEndDrag(Platform::PointerEventData& event) override;

    UIPageIndicator* indicatorTemplete = nullptr;
    Platform::RectTransform* indicatorLayout = nullptr;
    // Squared drag delta per pixel of the safe area's shorter side that counts as a flick.
    float flickThreshold = 0.1f;
    bool rebuildRequired = false;
    bool draging = false;
    int currentPageIndex = 0;
    std::vector<UIView*> views;
    std::vector<UIPageIndicator*> indicators;

protected:
    void Awake() override;
    void Update() override;

private:
    Platform::ScrollRect* GetScrollRect();
    Platform::RectTransform* Viewport();
    float ViewportWidth();
    void Rebuild();
    void AnimatePaging();

    Platform::ScrollRect* scrollRect_ = nullptr;
    glm::vec2 dragVector_{0.0f};
    IPageViewDelegate* delegate_ = nullptr;
    std::vector<Platform::GameObject*> pageContainers_;
};

}  // namespace UIKit
