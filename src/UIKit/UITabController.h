#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Foundation/Reactive/EventStream.h"
#include "Foundation/Reactive/Subscription.h"
#include "Platform/Scene/FieldTable.h"
#include "UIKit/UIViewController.h"

namespace Platform {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace Platform

namespace UIKit {

// Where a tab's screen template names its tab: the tab item takes its text and icon when the
// view loads, and the placeholder itself is hidden.
class UITabItemPlaceholder : public Platform::Reflected<UITabItemPlaceholder, UIComponent> {
public:
    static constexpr std::string_view TypeName = "UITabItemPlaceholder";
    static void DescribeFields(Platform::FieldTable<UITabItemPlaceholder>& table);

    Platform::Text* titleText = nullptr;
    std::string iconSprite;
};

// What one tab shows in the bar.
class UITabItem {
public:
    UITabItem() = default;
    explicit UITabItem(std::string title, std::string iconSprite = {})
        : title_(std::move(title)), iconSprite_(std::move(iconSprite)) {}
    const std::string& Title() const { return title_; }
    void SetTitle(std::string title) { title_ = std::move(title); }
    // A sprite resource path; empty for a tab without an icon.
    const std::string& IconSprite() const { return iconSprite_; }
    void SetIconSprite(std::string sprite) { iconSprite_ = std::move(sprite); }
    // Set by the controller when its view loads (null when the view has none) and cleared when
    // the view goes.
    UITabItemPlaceholder* Placeholder() const { return placeholder_; }
    void SetPlaceholder(UITabItemPlaceholder* placeholder);

private:
    std::string title_;
    std::string iconSprite_;
    UITabItemPlaceholder* placeholder_ = nullptr;
};

// One tab's button in the bar.
class UITabBarButtonItem : public Platform::Reflected<UITabBarButtonItem, UIComponent> {
public:
    static constexpr std::string_view TypeName = "UITabBarButtonItem";
    static void DescribeFields(Platform::FieldTable<UITabBarButtonItem>& table);

    void SetTitle(std::string title);
    // Warns and does nothing when the button has no icon image.
    void SetIcon(std::string sprite);
    bool IsSelected() const { return selected_; }
    void SetIsSelected(bool selected) { selected_ = selected; }

    Platform::Button* button = nullptr;
    Platform::Text* titleText = nullptr;
    Platform::Image* optionalIcon = nullptr;

private:
    bool selected_ = false;
};

class UITabBar : public Platform::Reflected<UITabBar, UIView> {
public:
    static constexpr std::string_view TypeName = "UITabBar";
    static void DescribeFields(Platform::FieldTable<UITabBar>& table);
    void ExecuteInitialize() override;

    // Makes one button per item from the template, in order.
    void SetItems(std::vector<UITabItem*> items);
    const std::vector<UITabItem*>& Items() const { return items_; }
    const std::vector<UITabBarButtonItem*>& ButtonItems() const { return buttonItems_; }
    // The tapped item's index.
    Foundation::IObservable<int>& ItemTapEvent() { return itemEvent_; }
    UITabItem* SelectedItem() const { return selectedItem_; }
    void SetSelectedItem(UITabItem* item);

    UITabBarButtonItem* tabBarItemTemplete = nullptr;

protected:
    void OnDestroy() override;

private:
    UITabBarButtonItem* ButtonOf(const UITabItem* item) const;

    Foundation::EventStream<int> itemEvent_;
    UITabItem* selectedItem_ = nullptr;
    std::vector<UITabBarButtonItem*> buttonItems_;
    std::vector<UITabItem*> items_;
    Foundation::CompositeSubscription clicks_;
};

class UITabView : public Platform::Reflected<UITabView, UIView> {
public:
    static constexpr std::string_view TypeName = "UITabView";
    static void DescribeFields(Platform::FieldTable<UITabView>& table);

    UITabBar* tabBar = nullptr;
    Platform::RectTransform* contentsTransform = nullptr;
};

// Shows one of its children at a time; the tab bar picks which. Tab switches never animate.
class UITabController : public UIViewController<UITabView> {
public:
    void Init(std::vector<Ptr> controllers) { SetViewControllers(std::move(controllers)); }
    void SetViewControllers(std::vector<Ptr> controllers);
    const std::vector<Ptr>& ViewControllers() const { return viewControllers_; }

    int SelectedIndex() const { return selectedIndex_; }
    // An index outside the list is refused with a warning.
    void SetSelectedIndex(int index);
    Ptr SelectedViewController() const;
    void SetSelectedViewController(const Ptr& controller);

    void ViewDidLoad() override;
    void DismissChildController(const Ptr& controller, bool animated, Completion completion) override;

protected:
    bool IsTabController() const override { return true; }

private:
    std::vector<Ptr> viewControllers_;
    std::vector<UITabItem*> barItems_;
    int selectedIndex_ = 0;
    Foundation::Subscription tapListener_;
};

}  // namespace UIKit
