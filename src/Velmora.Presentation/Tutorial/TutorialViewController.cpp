/*
 * Builds the tutorial's pages from asset templates and moves between them. When the view loads,
 * the controller makes a child controller for each page, places its view under the page view and
 * then hands over all the views together. The buttons and the page view's own reports both end in
 * OnPageChange, which sets the buttons from the index alone. Closing dismisses the screen first
 * and tells the delegate afterwards.
 */
#include "Velmora.Presentation/Tutorial/TutorialViewController.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Button.h"
#include "UIKit/IAssetSource.h"
#include "UIKit/UIContext.h"

namespace Velmora::Presentation {

// A missing asset source and an unknown path end in the same exception. The template itself is
// only read: the page gets a clone, switched on explicitly.
void TutorialPageView::LoadContents(const std::string& path) {
    UIKit::IAssetSource* source = UIKit::UIContext::Main().AssetSource();
    const Platform::GameObject* found = source != nullptr ? source->GetObjectTemplate(path) : nullptr;
    if (found == nullptr) throw std::runtime_error("not found : " + path);
    Owner().AddChild(found->Clone()).SetActive(true);
}

std::string TutorialPageViewController::ContentPath(int index) {
    return fmt::format("Tutorials/TutorialContent{:03}", index + 1);
}

void TutorialPageViewController::ViewDidLoad() {
    UIViewController::ViewDidLoad();
    ActualView()->LoadContents(ContentPath(index_));
}

void TutorialView::DescribeFields(Platform::FieldTable<TutorialView>& table) {
    table.Field("pageView", &TutorialView::pageView)
        .Field("prevButton", &TutorialView::prevButton)
        .Field("nextButton", &TutorialView::nextButton);
}

TutorialViewController::TutorialViewController(ITutorialViewDelegate* tutorialViewDelegate)
    : tutorialViewDelegate_(tutorialViewDelegate) {
    RegisterAction<TutorialViewController>("OnNext", &TutorialViewController::OnNext);
    RegisterAction<TutorialViewController>("OnPrev", &TutorialViewController::OnPrev);
    RegisterAction<TutorialViewController>("OnClose", &TutorialViewController::OnClose);
}

void TutorialViewController::ViewDidLoad() {
    UIViewController::ViewDidLoad();
    TutorialView& view = *ActualView();
    // Only the page view is required; either button may be absent and is checked for null wherever
    // it is used.
    if (view.pageView == nullptr)
        throw std::logic_error(view.Owner().Path() + ": the tutorial view has no \"pageView\"");
    std::vector<UIKit::UIView*> pages;
    for (int index = 0; index < PageCount; ++index) {
        auto page = std::make_shared<TutorialPageViewController>(index);
        viewControllers_.push_back(page);
        AddChild(page);
        // In the tree before the page view lays the pages out side by side.
        page->PlaceView(view.pageView->Owner());
        pages.push_back(page->View());
    }
    view.pageView->SetViewControllers(std::move(pages));
    view.pageView->SetDelegate(this);
    // The first page has nothing before it, and no page change has been handled yet to switch this
    // button off.
    if (view.prevButton != nullptr) view.prevButton->SetInteractable(false);
}

void TutorialViewController::OnNext() {
    UIKit::UIPageView& pages = *ActualView()->pageView;
    // Clamped to the last page: from index 3 of four, min(4, 3) stays at 3.
    const int index = std::min(pages.CurrentPageIndex() + 1, PageCount - 1);
    pages.SetCurrentPageIndex(index);
    // Called directly so the buttons follow even if the page view reports only swipes; a second
    // call with the same index changes nothing.
    OnPageChange(pages, index);
}

void TutorialViewController::OnPrev() {
    UIKit::UIPageView& pages = *ActualView()->pageView;
    const int index = std::max(pages.CurrentPageIndex() - 1, 0);
    pages.SetCurrentPageIndex(index);
    OnPageChange(pages, index);
}

void TutorialViewController::OnPageChange(UIKit::UIPageView&, int index) {
    TutorialView& view = *ActualView();
    // Index 0 leaves only next usable, 1 and 2 both buttons, 3 only previous.
    if (view.nextButton != nullptr) view.nextButton->SetInteractable(index < PageCount - 1);
    if (view.prevButton != nullptr) view.prevButton->SetInteractable(index > 0);
}

void TutorialViewController::OnClose() {
    // Closed once, however often its button or the back key asks.
    if (closing_) return;
    closing_ = true;
    // The callback captures this copy and not the controller, so it does not depend on the
    // controller outliving the dismissal. The delegate itself must still exist by then.
    ITutorialViewDelegate* listener = tutorialViewDelegate_;
    Dismiss(true, [listener] {
        if (listener != nullptr) listener->OnTutorialEnd();
    });
}

}  // namespace Velmora::Presentation
