#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "Foundation/Reactive/EventStream.h"
#include "Foundation/Reactive/Subscription.h"
#include "Platform/Scene/FieldTable.h"
#include "UIKit/ControllerStack.h"
#include "UIKit/StackedContextController.h"
#include "UIKit/UIViewController.h"

namespace Platform {
class Button;
class RectTransform;
class Text;
}  // namespace Platform

namespace UIKit {

// Where a screen's template shows its own title; the screen's navigation item takes its text
// as the title when the view loads, and writes every later title into it.
class UINavigationItemPlaceholder : public Platform::Reflected<UINavigationItemPlaceholder, UIComponent> {
public:
    static constexpr std::string_view TypeName = "UINavigationItemPlaceholder";
    static void DescribeFields(Platform::FieldTable<UINavigationItemPlaceholder>& table);

    std::string Title() const;
    void SetTitle(std::string title);

    Platform::Text* titleText = nullptr;
};

// What a screen shows in the navigation bar while it is on top.
class UINavigationItem {
public:
    const std::string& Title() const { return title_; }
    void SetTitle(std::string title);
    Foundation::IObservable<std::string>& OnTitleChange() { return onTitleChange_; }
    // Set by the controller when its view loads (null when the view has none) and cleared when
    // the view goes; a placeholder takes over the title from its text.
    UINavigationItemPlaceholder* Placeholder() const { return placeholder_; }
    void SetPlaceholder(UINavigationItemPlaceholder* placeholder);

private:
    std::string title_;
    UINavigationItemPlaceholder* placeholder_ = nullptr;
    Foundation::EventStream<std::string> onTitleChange_;
};

// Something a navigation bar carries besides its title, found by its tag.
class UIBarItem : public Platform::Reflected<UIBarItem, UIComponent> {
public:
    static constexpr std::string_view TypeName = "UIBarItem";
    static void DescribeFields(Platform::FieldTable<UIBarItem>& table);

    std::string Tag;
};

// A bar item that is a button: the button on its own object, found on first use.
class UIBarButtonItem : public Platform::Reflected<UIBarButtonItem, UIBarItem> {
public:
    static constexpr std::string_view TypeName = "UIBarButtonItem";
    // Null when its object has no button.
    Platform::Button* GetButton();

private:
    Platform::Button* button_ = nullptr;
};

// The title bar: a title and a back button.
class UINavigationBar : public Platform::Reflected<UINavigationBar, UIView> {
public:
    static constexpr std::string_view TypeName = "UINavigationBar";
    static void DescribeFields(Platform::FieldTable<UINavigationBar>& table);

    std::string Title() const;
    void SetTitle(std::string title);
    bool BackButtonActive() const;
    void SetBackButtonActive(bool active);
    // Null when the bar has no back button.
    Foundation::IObservable<Foundation::Unit>* BackButtonOnClickEvent();
    // The first of `barItems` with this tag, as a T; null when there is none or it is no T.
    template <class T>
    T* FindBarItem(std::string_view tag) const {
        for (UIBarItem* item : barItems) {
            if (item != nullptr && item->Tag == tag) {
                return dynamic_cast<T*>(item);
            }
        }
        return nullptr;
    }

    Platform::Button* backButton = nullptr;
    Platform::Text* titleText = nullptr;
    std::vector<UIBarItem*> barItems;
};

class UINavigationView : public Platform::Reflected<UINavigationView, UIView> {
public:
    static constexpr std::string_view TypeName = "UINavigationView";
    static void DescribeFields(Platform::FieldTable<UINavigationView>& table);
    void ExecuteInitialize() override;

    UINavigationBar* navigationBar = nullptr;
    Platform::RectTransform* contentsTransform = nullptr;
    // Each pushed screen goes into a copy of it; all showing, hiding and animating is its.
    UIView* wrapContainerTemplete = nullptr;
};

// A stack of screens under a title bar that shows the top screen's title and, when there is
// somewhere to go back to, a back button. Each screen sits in its own copy of the view's wrap
// container template, and the wrap is what is shown, hidden and animated: a screen pushed
// away plays "suspend" and is hidden when that ends, a screen revealed by a pop plays "resume".
class UINavigationController : public UIViewController<UINavigationView>,
                               public IControllerStack,
                               private ControllerStack::Frames {
public:
    UINavigationController();
    ~UINavigationController() override;

    void Init(const Ptr& root);
    void SetViewControllers(std::vector<Ptr> controllers);
    void Push(const Ptr& controller, bool animated, Completion completion = {});
    void Pop(bool animated, Completion completion = {});
    void PopToViewController(const Ptr& controller, bool animated, Completion completion = {});
    void OnBack();

    void ViewDidLoad() override;
    void PresentChildController(const Ptr& controller, bool animated, Completion completion) override;
    void DismissChildController(const Ptr& controller, bool animated, Completion completion) override;

    const std::vector<Ptr>& ViewControllers() const { return stack_.ViewControllers(); }
    Ptr TopViewController() const { return stack_.TopViewController(); }
    // The wrap container a controller's view sits in; null when it has none.
    UIView* WrapContainerOf(const UIViewController<>& controller) const;

    std::size_t ViewControllerCount() const override { return ViewControllers().size(); }
    void PopViewController(bool animated) override { Pop(animated); }

protected:
    bool IsNavigationController() const override { return true; }

private:
    // The controller's wrap container, made (and the view put in it) when it has none.
    UIView& Place(const Ptr& controller) override;
    UIView* Frame(UIViewController<>& controller) override;
    // Its wrap container goes with its view.
    void Released(const UIViewController<>& controller) override;
    // The bar shows the new top's title, and the back button when there is somewhere to go.
    void TopChanged() override;

    // First, so that the screens outlive the listeners on their items.
    ControllerStack stack_;
    std::map<const UIViewController<>*, UIView*> wraps_;
    Foundation::Subscription titleListener_;
    Foundation::Subscription backListener_;
};

}  // namespace UIKit
