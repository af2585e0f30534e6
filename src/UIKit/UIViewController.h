#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Foundation/Reactive/Subscription.h"
#include "UIKit/IViewLifecycleDelegate.h"
#include "UIKit/UIView.h"

namespace Platform {
class GameObject;
class Scene;
}  // namespace Platform

namespace UIKit {

template <class V = void>
class UIViewController;
class UINavigationItem;
class UITabItem;

// A plain object that owns one view, loads it lazily from a named view template and hears of
// its lifecycle. Controllers live in std::shared_ptr: a parent shares its children, and an
// animation in flight keeps the controller it will complete alive.
//
// Lifecycle, fixed here and nowhere else:
//   View (first read)         ViewDidLoad
//   present                   ViewWillAppear, then (after "appear", or at once) ViewDidAppear
//   dismiss                   ViewWillDisappear, then (after "disappear") ViewDidDisappear, and
//                             the view object is destroyed at the end of the frame
//   view object destroyed     ViewDidUnload: children finalised last-added first, detached
//                             from the parent
// Appearance calls go to the controller first, then to its children with visible views in
// the order they were added. When one transition overtakes the other (dismissed while still
// appearing, or brought back while still leaving), both "did" calls come at the first end,
// the one of the transition that began last coming last.
template <>
class UIViewController<void> : public IViewLifecycleDelegate, public std::enable_shared_from_this<UIViewController<>> {
public:
    using Ptr = std::shared_ptr<UIViewController<>>;
    using Completion = std::function<void()>;

    UIViewController();
    UIViewController(const UIViewController&) = delete;
    UIViewController& operator=(const UIViewController&) = delete;
    // A controller dropped while it holds a view takes the view down with it; the view no
    // longer reports to it.
    ~UIViewController() override;

    // --- lifecycle (overrides call the base first)
    void ViewDidUnload() override;
    void ViewDeleted(const UIView& view) noexcept override;
    virtual void ViewDidLoad() {}
    virtual void ViewWillAppear(bool animated) { (void)animated; }
    virtual void ViewWillDisappear(bool animated) { (void)animated; }
    virtual void ViewDidAppear() {}
    virtual void ViewDidDisappear() {}
    virtual void LoadView();
    virtual void PresentChildController(const Ptr& controller, bool animated, Completion completion);
    virtual void DismissChildController(const Ptr& controller, bool animated, Completion completion);
    virtual bool ShouldAutomaticallyForwardAppearanceMethods() const { return true; }
    virtual void UnloadView();

    // --- the view
    // Loads the view first if needed. Throws when no view could be loaded (its template is
    // missing, or holds no view of the right type).
    UIView* View();
    void SetView(UIView* view);
    bool IsViewLoaded() const { return internalView_ != nullptr; }
    void LoadViewIfNeeded();
    // Puts the view object under `parent`, keeping its local position; loads it if needed.
    void PlaceView(Platform::GameObject& parent);
    // Makes the view object a root of `scene` (it is drawn above the roots before it).
    void PlaceViewInScene(Platform::Scene& scene);

    const std::string& TemplateName() const { return templateName_; }
    void SetTemplateName(std::string name) { templateName_ = std::move(name); }
    // An existing view to adopt instead of instantiating the template.
    void SetTempleteView(UIView* view) { templeteView_ = view; }

    static const std::string& DefualtModalWindow();
    static void SetDefualtModalWindow(std::string templateName);

    // --- hierarchy
    UIViewController<>* Parent() const { return parent_; }
    // The navigation or tab controller this one is a direct child of, or null.
    UIViewController<>* NavigationController() const { return navigationController_; }
    UIViewController<>* TabController() const { return tabController_; }
    // What a navigation bar shows for this controller; made on first use.
    UINavigationItem& NavigationItem();
    // What a tab bar shows for this controller; made on first use.
    UITabItem& TabBarItem();
    const std::vector<Ptr>& ChildViewControllers() const { return childViewControllers_; }
    UIViewController<>& FindRootViewController();
    void AddChild(const Ptr& child);
    void RemoveChild(UIViewController<>& child);
    void RemoveFromParent();

    // --- presentation
    void Show(const Ptr& controller, bool animated);
    void PresentModally(const Ptr& controller, bool animated);
    [[noreturn]] void ShowDetail(const Ptr& controller, bool animated);
    [[noreturn]] void PresentAsPopOver(const Ptr& controller, bool animated);
    void Dismiss(bool animated, Completion completion = {});

    void BeginAppearanceTransition(bool isAppearing, bool animated);
    void EndAppearanceTransition();
    bool IsBeingPresented() const { return isBeingPresented_; }
    bool IsBeingDismissed() const { return isBeingDismissed_; }

    // Children finalised, detached from the parent, the view destroyed and forgotten.
    void Final();
    void AllChildrenClearImmediate();

    // "Velmora::Presentation::TitleViewController": what a template's controller link names.
    virtual std::string ControllerTypeName() const;
    // The last part of it, for messages.
    std::string ShortTypeName() const;

protected:
    // Makes a method callable from the buttons of this controller's templates by name.
    void RegisterAction(std::string methodName, std::function<void()> action);
    template <class C>
    void RegisterAction(std::string methodName, void (C::*method)()) {
        C* self = static_cast<C*>(this);
        RegisterAction(std::move(methodName), [self, method] { (self->*method)(); });
    }

    // The base dismissal of `controller`: will/did disappear around "disappear", then unload.
    void DismissController(const Ptr& controller, bool animated, Completion completion);

    // Containers of these kinds answer with themselves, so that children know them.
    virtual bool IsNavigationController() const { return false; }
    virtual bool IsTabController() const { return false; }
    // Whether a loaded view (never null) may be this controller's view; a refused view is left
    // unloaded. A pointer rather than a reference: the type test is a dynamic_cast compared with
    // null, which optimising compilers reject on the address of a reference.
    virtual bool AcceptsView(const UIView* view) const {
        (void)view;
        return true;
    }
    virtual std::string_view ExpectedViewTypeName() const { return UIView::TypeName; }

private:
    void BindPlaceholder();
    void ForgetPlaceholders();
    void BindButtonAction();
    bool ForwardsTo(UIViewController<>& child);
    // Shares ownership when the controller is held by a shared_ptr (it should be).
    Ptr Keep();

    UIView* internalView_ = nullptr;
    std::vector<Ptr> childViewControllers_;
    UIViewController<>* parent_ = nullptr;
    UIViewController<>* navigationController_ = nullptr;
    UIViewController<>* tabController_ = nullptr;
    bool isBeingPresented_ = false;
    bool isBeingDismissed_ = false;
    // Between will-appear and will-disappear.
    bool appearing_ = false;
    bool viewUnloaded_ = false;
    std::string templateName_;
    UIView* templeteView_ = nullptr;
    // A loaded view not yet placed in any tree is ours to keep.
    std::unique_ptr<Platform::GameObject> detachedView_;
    // A view unloaded this frame whose object the engine has yet to destroy.
    UIView* unloadingView_ = nullptr;
    std::map<std::string, std::function<void()>, std::less<>> actions_;
    Foundation::CompositeSubscription buttonBindings_;
    std::shared_ptr<UINavigationItem> navigationItem_;
    std::shared_ptr<UITabItem> tabBarItem_;
};

// A controller whose view is a V. Its template is the one named like V ("TitleView").
template <class V>
class UIViewController : public UIViewController<> {
public:
    UIViewController() { SetTemplateName(std::string(V::TypeName)); }

    // The view as a V; null when none is loaded.
    V* ActualView() { return dynamic_cast<V*>(View()); }

protected:
    bool AcceptsView(const UIView* view) const override { return dynamic_cast<const V*>(view) != nullptr; }
    std::string_view ExpectedViewTypeName() const override { return V::TypeName; }
};

}  // namespace UIKit
