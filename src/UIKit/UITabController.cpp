/*
 * Shows one of several controllers at a time and lets a bar of buttons choose which.
 * SetViewControllers places all the views in one parent, hides those not selected and gives the
 * bar their tab items. The bar copies its template once per item and reports a click as an index,
 * which the controller's subscription turns into SetSelectedIndex. Items, buttons and controllers
 * are matched by position, so their lists have to keep the same order.
 */
#include "UIKit/UITabController.h"

#include <algorithm>
#include <memory>

#include "Foundation/Log/Log.h"
#include "Platform/Render/Image.h"
#include "Platform/Render/Text.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/RectTransform.h"
#include "Platform/UI/Button.h"

namespace UIKit {

// The tab controller and its bar keep raw pointers to this item, so it must stay the same object
// once it has been handed out.
UITabItem& UIViewController<>::TabBarItem() {
    if (!tabBarItem_) {
        tabBarItem_ = std::make_shared<UITabItem>();
    }
    return *tabBarItem_;
}

void UITabItemPlaceholder::DescribeFields(Platform::FieldTable<UITabItemPlaceholder>& table) {
    table.Field("titleText", &UITabItemPlaceholder::titleText).Field("iconSprite", &UITabItemPlaceholder::iconSprite);
}

// Title and icon are copied when the placeholder is set, and its later changes are not followed.
// Null leaves the copied values in place.
void UITabItem::SetPlaceholder(UITabItemPlaceholder* placeholder) {
    placeholder_ = placeholder;
    if (placeholder != nullptr) {
        title_ = placeholder->titleText == nullptr ? std::string() : placeholder->titleText->GetText();
        iconSprite_ = placeholder->iconSprite;
        // The placeholder only carries data for the bar and is not meant to be seen in the screen.
        placeholder->SetHidden(true);
    }
}

void UITabBarButtonItem::DescribeFields(Platform::FieldTable<UITabBarButtonItem>& table) {
    table.Field("button", &UITabBarButtonItem::button)
        .Field("titleText", &UITabBarButtonItem::titleText)
        .Field("optionalIcon", &UITabBarButtonItem::optionalIcon);
}

void UITabBarButtonItem::SetIcon(std::string sprite) {
    if (optionalIcon == nullptr) {
        Foundation::Log::Warning("UITabBarItemButton : Icon image is not attached.");
        return;
    }
    optionalIcon->SetSprite(std::move(sprite));
}

void UITabBarButtonItem::SetTitle(std::string title) {
    if (titleText != nullptr) {
        titleText->SetText(std::move(title));
    }
}

void UITabBar::DescribeFields(Platform::FieldTable<UITabBar>& table) {
    table.Field("tabBarItemTemplete", &UITabBar::tabBarItemTemplete);
}

void UITabBar::ExecuteInitialize() {
    UIView::ExecuteInitialize();
    if (tabBarItemTemplete != nullptr) {
        tabBarItemTemplete->SetHidden(true);
    }
}

// Replaces all buttons. Entries must not be null, as each is read for its title and icon. The
// selection is left alone, so the caller sets it afterwards.
void UITabBar::SetItems(std::vector<UITabItem*> items) {
    Initialize();
    // The old subscriptions belong to buttons that are destroyed next.
    clicks_.Dispose();
    for (UITabBarButtonItem* old : buttonItems_) {
        old->Owner().Destroy();
    }
    buttonItems_.clear();
    items_ = std::move(items);
    if (tabBarItemTemplete == nullptr) {
        Foundation::Log::Warning("{} : the tab bar has no button template.", Owner().Name());
        return;
    }
    for (std::size_t i = 0; i < items_.size(); ++i) {
        Platform::GameObject& copy = Owner().AddChild(tabBarItemTemplete->Owner().Clone());
        auto* button = copy.GetComponent<UITabBarButtonItem>();
        button->SetTitle(items_[i]->Title());
        // Skipping an empty name leaves the template's own icon and avoids a needless warning from
        // a button that has no image.
        if (!items_[i]->IconSprite().empty()) {
            button->SetIcon(items_[i]->IconSprite());
        }
        copy.SetActive(true);
        if (button->button != nullptr) {
            // The index is captured by value, so each button reports its own position and not the
            // loop's last one.
            clicks_.Add(button->button->OnClick().Subscribe(
                [this, index = static_cast<int>(i)](const Foundation::Unit&) { itemEvent_.OnNext(index); }));
        }
        // Added even when there is nothing to click, because ButtonOf relies on buttons and items
        // sharing their indices.
        buttonItems_.push_back(button);
    }
}

UITabBarButtonItem* UITabBar::ButtonOf(const UITabItem* item) const {
    const auto found = std::find(items_.begin(), items_.end(), item);
    if (item == nullptr || found == items_.end()) {
        return nullptr;
    }
    const auto index = static_cast<std::size_t>(found - items_.begin());
    // Without a template the items are stored but no buttons exist, and this check then yields
    // null.
    return index < buttonItems_.size() ? buttonItems_[index] : nullptr;
}

void UITabBar::SetSelectedItem(UITabItem* item) {
    // The former item is only looked up by address. If SetItems has since dropped it, no button is
    // found and nothing needs unmarking.
    if (UITabBarButtonItem* previous = ButtonOf(selectedItem_)) {
        previous->SetIsSelected(false);
    }
    selectedItem_ = item;
    if (UITabBarButtonItem* next = ButtonOf(item)) {
        next->SetIsSelected(true);
    }
}

void UITabBar::OnDestroy() {
    // The click handlers capture this bar, so they go before the rest of the teardown.
    clicks_.Dispose();
    UIView::OnDestroy();
}

void UITabView::DescribeFields(Platform::FieldTable<UITabView>& table) {
    table.Field("tabBar", &UITabView::tabBar).Field("contentsTransform", &UITabView::contentsTransform);
}

void UITabController::ViewDidLoad() {
    if (UITabBar* bar = ActualView()->tabBar) {
        tapListener_ = bar->ItemTapEvent().Subscribe([this](const int& index) { SetSelectedIndex(index); });
    }
}

// The selected index carries over from the previous list. If it lies past the end of a shorter
// one, for example 2 with two controllers, every view is hidden and no button is marked.
void UITabController::SetViewControllers(std::vector<Ptr> controllers) {
    viewControllers_ = std::move(controllers);
    barItems_.clear();
    UITabView* view = ActualView();
    Platform::GameObject& parent =
        view->contentsTransform != nullptr ? view->contentsTransform->Owner() : view->Owner();
    for (std::size_t i = 0; i < viewControllers_.size(); ++i) {
        const Ptr& controller = viewControllers_[i];
        AddChild(controller);
        barItems_.push_back(&controller->TabBarItem());
        controller->PlaceView(parent);
        controller->View()->SetHidden(static_cast<int>(i) != selectedIndex_);
    }
    if (view->tabBar != nullptr) {
        // Comes after the loop so that a title or icon an item takes on while its view is placed
        // still reaches the button.
        view->tabBar->SetItems(barItems_);
        const auto selected = static_cast<std::size_t>(selectedIndex_);
        view->tabBar->SetSelectedItem(selected < barItems_.size() ? barItems_[selected] : nullptr);
    }
}

// Choosing the current tab again does nothing, so no appearance calls are repeated. An index
// outside the list is logged and the selection stays.
void UITabController::SetSelectedIndex(int index) {
    if (index == selectedIndex_) {
        return;
    }
    if (index < 0 || static_cast<std::size_t>(index) >= viewControllers_.size()) {
        Foundation::Log::Warning("{} : there is no tab {}.", ShortTypeName(), index);
        return;
    }
    // Read before selectedIndex_ changes, since SelectedViewController depends on it. Holding both
    // pointers by value keeps the controllers alive through the calls below.
    const Ptr previous = SelectedViewController();
    const Ptr next = viewControllers_[static_cast<std::size_t>(index)];
    selectedIndex_ = index;
    if (previous) {
        // The outgoing screen is hidden after its appearance calls and the incoming one shown
        // before its own, so both run them while visible.
        previous->BeginAppearanceTransition(false, false);
        previous->EndAppearanceTransition();
        previous->View()->SetHidden(true);
    }
    next->View()->SetHidden(false);
    next->BeginAppearanceTransition(true, false);
    next->EndAppearanceTransition();
    if (UITabBar* bar = ActualView()->tabBar) {
        bar->SetSelectedItem(barItems_[static_cast<std::size_t>(index)]);
    }
}

UIViewController<>::Ptr UITabController::SelectedViewController() const {
    const auto index = static_cast<std::size_t>(selectedIndex_);
    return selectedIndex_ >= 0 && index < viewControllers_.size() ? viewControllers_[index] : nullptr;
}

// Finds the position by pointer equality and leaves the switch to SetSelectedIndex; an unknown
// controller changes nothing.
void UITabController::SetSelectedViewController(const Ptr& controller) {
    const auto found = std::find(viewControllers_.begin(), viewControllers_.end(), controller);
    if (found == viewControllers_.end()) {
        Foundation::Log::Warning("This controller is not contained in view controller list.");
        return;
    }
    SetSelectedIndex(static_cast<int>(found - viewControllers_.begin()));
}

// A tab is not removed on its own: a dismissal asked for by any child takes down the whole tab
// controller, and the completion goes with that.
void UITabController::DismissChildController(const Ptr& controller, bool animated, Completion completion) {
    (void)controller;
    Dismiss(animated, std::move(completion));
}

}  // namespace UIKit
