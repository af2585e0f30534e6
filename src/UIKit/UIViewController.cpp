/*
 * Runs a controller's view from loading to teardown and keeps the tree of child controllers with
 * their appearance callbacks. LoadView obtains the view, SetView binds its placeholders and
 * buttons, and presenting places it under the presenter before the appearance begins. Dismissal
 * runs the disappearance, then UnloadView; the view's end arrives at ViewDidUnload, whose Final
 * call clears the children and leaves the parent. Parents hold children by shared_ptr while upward
 * links are raw, so both sides must change together. detachedView_ owns a freshly cloned view
 * until a tree takes it over.
 */
#include "UIKit/UIViewController.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "Foundation/Diagnostics/TypeName.h"
#include "Foundation/Log/Log.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Scene.h"
#include "Platform/UI/Button.h"
#include "UIKit/NotImplementedError.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UITabController.h"
#include "UIKit/UIViewBundle.h"
#include "UIKit/UIViewControllerLink.h"

namespace UIKit {

namespace {
std::string& DefaultModalWindowName() {
    static std::string name;
    return name;
}

// The engine disables a whole subtree before it calls OnDestroy on any of it: an enabled view
// on an active object that is not active-and-enabled is in that pass already. Asking for its
// destruction again would queue an object about to be deleted.
bool IsBeingTornDown(const UIView& view) {
    const Platform::GameObject& object = view.Owner();
    return view.Enabled() && object.GetScene() != nullptr && object.ActiveInHierarchy() && !view.IsActiveAndEnabled();
}

// Takes a view object down: a tree in a scene at the end of the frame, a detached root of
// ours at once.
void DestroyViewObject(UIView& view, std::unique_ptr<Platform::GameObject>& detached) {
    if (detached && detached.get() == &view.Owner()) {
        detached.reset();
    } else if (!view.IsDestroyProcess() && !IsBeingTornDown(view)) {
        view.Owner().Destroy();
    }
}
}  // namespace

UIViewController<>::UIViewController() = default;

UIViewController<>::~UIViewController() {
    // A child may outlive this controller through another shared_ptr, so its raw links upward are
    // cleared here.
    for (const auto& child : childViewControllers_) {
        child->parent_ = nullptr;
        child->navigationController_ = nullptr;
        child->tabController_ = nullptr;
    }
    // A view waiting for the engine to destroy it can outlast the controller, and must not report
    // its end to a deleted delegate.
    if (unloadingView_ != nullptr) {
        unloadingView_->SetLifecycleDelegate(nullptr);
    }
    if (internalView_ != nullptr) {
        internalView_->SetLifecycleDelegate(nullptr);
        DestroyViewObject(*internalView_, detachedView_);
    }
}

const std::string& UIViewController<>::DefualtModalWindow() {
    return DefaultModalWindowName();
}

void UIViewController<>::SetDefualtModalWindow(std::string templateName) {
    DefaultModalWindowName() = std::move(templateName);
}

// Gives null instead of throwing when no shared_ptr holds the controller. Methods that run
// callbacks keep the result in a local, so the controller survives losing its last outside owner
// halfway through.
UIViewController<>::Ptr UIViewController<>::Keep() {
    return weak_from_this().lock();
}

std::string UIViewController<>::ControllerTypeName() const {
    return Foundation::DemangledTypeName(typeid(*this));
}

std::string UIViewController<>::ShortTypeName() const {
    std::string name = ControllerTypeName();
    // The search for the last "::" stops at the template bracket, since the arguments may be
    // qualified too. "UIKit::UIViewController<UIKit::UITabView>" becomes
    // "UIViewController<UIKit::UITabView>"; searching the whole name would leave "UITabView>".
    if (const auto template_ = name.find('<'); template_ != std::string::npos) {
        const auto colon = name.rfind("::", template_);
        return colon == std::string::npos ? name : name.substr(colon + 2);
    }
    const auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

// --- the view

UIView* UIViewController<>::View() {
    if (!IsViewLoaded()) {
        LoadView();
    }
    // LoadView only warns when the template has no view or one of the wrong type, so the failure
    // turns into an exception here. LoadViewIfNeeded leaves the view null in those cases.
    if (internalView_ == nullptr) {
        throw std::runtime_error(
            fmt::format("{} : no view could be loaded from \"{}\".", ShortTypeName(), templateName_));
    }
    return internalView_;
}

void UIViewController<>::LoadViewIfNeeded() {
    if (!IsViewLoaded()) {
        LoadView();
    }
}

void UIViewController<>::LoadView() {
    if (viewUnloaded_) {
        Foundation::Log::Warning("{} : View has been unloaded once.", ShortTypeName());
        // Left set, this flag would make UnloadView return at once for the new view and keep
        // ForwardsTo from passing on appearance calls.
        viewUnloaded_ = false;
    }
    if (unloadingView_ != nullptr) {
        // Shown again before the engine took the old view down: that view's end is no longer
        // this controller's business.
        unloadingView_->SetLifecycleDelegate(nullptr);
        unloadingView_ = nullptr;
    }
    // An adopted view takes precedence; only without one is the named template cloned.
    UIView* view = templeteView_;
    std::unique_ptr<Platform::GameObject> instance;
    if (view == nullptr) {
        instance = UIViewBundle::Main().InstantiateView(templateName_);
        view = instance->GetComponent<UIView>();
    }
    if (view == nullptr) {
        Foundation::Log::Warning("{} : view template \"{}\" has no view.", ShortTypeName(), templateName_);
        return;
    }
    if (!AcceptsView(view)) {
        Foundation::Log::Warning("{} : view template \"{}\" is a {}, not a {}.", ShortTypeName(), templateName_,
                                 view->Type().Name(), ExpectedViewTypeName());
        return;
    }
    if (instance) {
        // Ownership is stored only once the view is accepted; on the earlier returns the clone
        // dies with the local. It must be stored before SetView, which keeps a detached root only
        // if it belongs to the view being set.
        detachedView_ = std::move(instance);
    }
    SetView(view);
    // Comes after SetView, so an override of ViewDidLoad can already use View() without starting
    // another load.
    ViewDidLoad();
}

void UIViewController<>::SetView(UIView* view) {
    // The old view lets go of this delegate before its object may be deleted below, so its
    // destructor does not report back. A view that already has another delegate is left alone.
    if (internalView_ != nullptr && internalView_ != view && internalView_->LifecycleDelegate() == this) {
        internalView_->SetLifecycleDelegate(nullptr);
    }
    if (detachedView_ && (view == nullptr || detachedView_.get() != &view->Owner())) {
        detachedView_.reset();
    }
    internalView_ = view;
    buttonBindings_.Dispose();
    ForgetPlaceholders();
    if (view != nullptr) {
        // Initialization comes before the delegate and the bindings, so these work on a view that
        // is already set up even if its object has not woken.
        view->Initialize();
        view->SetLifecycleDelegate(this);
        BindPlaceholder();
        BindButtonAction();
    }
}

// Loads the view if needed. A detached root is handed to the parent and detachedView_ becomes
// empty, so a later teardown goes through the engine's Destroy instead of deleting the object
// directly. A view already in a tree is only moved, and one already under this parent stays as it
// is.
void UIViewController<>::PlaceView(Platform::GameObject& parent) {
    Platform::GameObject& object = View()->Owner();
    if (detachedView_ && detachedView_.get() == &object) {
        parent.AddChild(std::move(detachedView_));
    } else if (object.Parent() != &parent) {
        object.SetParent(&parent);
    }
}

void UIViewController<>::PlaceViewInScene(Platform::Scene& scene) {
    Platform::GameObject& object = View()->Owner();
    if (detachedView_ && detachedView_.get() == &object) {
        scene.AddRoot(std::move(detachedView_));
    } else if (object.GetScene() == &scene) {
        // Already in this scene, the view only needs to leave its parent to become a root.
        object.SetParent(nullptr);
    } else {
        throw std::logic_error(fmt::format("{} : its view is in another tree and cannot move to scene \"{}\"",
                                           ShortTypeName(), scene.Name()));
    }
}

namespace {
// The first P on the view's object or its active descendants, pre-order. The view's own flag
// does not count: a view is often loaded before whoever shows it has unhidden it.
template <class P>
P* FirstActive(const Platform::GameObject& object) {
    if (P* found = object.GetComponent<P>()) {
        return found;
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        const Platform::GameObject& child = object.Child(i);
        if (child.ActiveSelf()) {
            if (P* found = FirstActive<P>(child)) {
                return found;
            }
        }
    }
    return nullptr;
}
}  // namespace

void UIViewController<>::BindPlaceholder() {
    const Platform::GameObject& root = internalView_->Owner();
    // A view without a placeholder sets null here, so an item never keeps pointing into an earlier
    // view.
    NavigationItem().SetPlaceholder(FirstActive<UINavigationItemPlaceholder>(root));
    TabBarItem().SetPlaceholder(FirstActive<UITabItemPlaceholder>(root));
}

void UIViewController<>::ForgetPlaceholders() {
    // The items outlive the view whose texts they point into.
    if (navigationItem_) {
        navigationItem_->SetPlaceholder(nullptr);
    }
    if (tabBarItem_) {
        tabBarItem_->SetPlaceholder(nullptr);
    }
}

// Registering a name again replaces its action, but buttons already bound go on calling the copy
// they took. SetView does the binding before ViewDidLoad runs, so an action must be registered
// before the view loads to reach that view's buttons.
void UIViewController<>::RegisterAction(std::string methodName, std::function<void()> action) {
    actions_[std::move(methodName)] = std::move(action);
}

void UIViewController<>::BindButtonAction() {
    const auto* link = internalView_->Owner().GetComponent<UIViewControllerLink>();
    // The link must name the full, namespace-qualified type of the running controller; otherwise
    // none of its buttons are bound.
    if (link == nullptr || link->GetControllerName() != ControllerTypeName()) {
        return;
    }
    for (const ActionInfo& info : link->GetActionInfos()) {
        if (info.methodName.empty()) {
            // An entry without a method name is skipped silently, while an unknown method or a
            // missing button is logged; either way the remaining entries are still bound.
            continue;
        }
        const auto action = actions_.find(info.methodName);
        if (action == actions_.end() || info.button == nullptr) {
            Foundation::Log::Warning("Action info is broke. : {}", internalView_->Owner().Name());
            continue;
        }
        // Actions stay with the controller; a copy keeps the binding valid if it re-registers.
        buttonBindings_.Add(
            info.button->OnClick().Subscribe([call = action->second](const Foundation::Unit&) { call(); }));
    }
}

// Lets go of the view in one of two ways. Outside a scene it is destroyed and ViewDidUnload is
// called directly. In a scene the delegate stays attached, and ViewDidUnload follows when the
// engine destroys the object. A second call, or one with no view, does nothing.
void UIViewController<>::UnloadView() {
    if (viewUnloaded_ || internalView_ == nullptr) {
        return;
    }
    UIView* view = internalView_;
    // Cleared before teardown, so ViewDidUnload finds no current view and does not dismiss the
    // controller again.
    internalView_ = nullptr;
    buttonBindings_.Dispose();
    ForgetPlaceholders();
    if (view->Owner().GetScene() == nullptr) {
        // No engine will report this one's end: report it here.
        view->SetLifecycleDelegate(nullptr);
        DestroyViewObject(*view, detachedView_);
        ViewDidUnload();
        return;
    }
    // Remembered until the engine reports the end, so that LoadView can detach this view if the
    // controller is shown again first.
    unloadingView_ = view;
    if (!view->IsDestroyProcess() && !IsBeingTornDown(*view)) {
        view->Owner().Destroy();
    }
}

void UIViewController<>::ViewDidUnload() {
    const Ptr keep = Keep();  // the last owner may let go of this controller in what follows
    // Set before the Dismiss below, whose UnloadView step then returns at once and leaves only the
    // disappearance callbacks to run.
    viewUnloaded_ = true;
    // An adopted view that is gone cannot be adopted again; the template serves next time.
    if (templeteView_ != nullptr && (templeteView_ == internalView_ || templeteView_ == unloadingView_)) {
        templeteView_ = nullptr;
    }
    unloadingView_ = nullptr;
    // A view taken down from outside ends its controller's appearance; one that has already
    // disappeared (with its parent, say) is not told so twice.
    if (internalView_ != nullptr && appearing_) {
        Dismiss(false);
    }
    // Losing the view also ends the controller's place in the tree: its children are cleared and
    // its parent lets it go.
    Final();
}

// Runs from the view's destructor when OnDestroy was never called. It drops each pointer that
// matches the dying view and runs no unload or disappearance callbacks.
void UIViewController<>::ViewDeleted(const UIView& view) noexcept {
    if (internalView_ == &view) {
        internalView_ = nullptr;
        buttonBindings_.Dispose();
        ForgetPlaceholders();
    }
    if (unloadingView_ == &view) {
        unloadingView_ = nullptr;
    }
    if (templeteView_ == &view) {
        templeteView_ = nullptr;
    }
}

// Ends the controller without appearance or unload callbacks. Leaving the parent may release the
// last owner, hence the local reference.
void UIViewController<>::Final() {
    const Ptr keep = Keep();
    AllChildrenClearImmediate();
    RemoveFromParent();
    if (internalView_ != nullptr) {
        UIView* view = internalView_;
        internalView_ = nullptr;
        buttonBindings_.Dispose();
        ForgetPlaceholders();
        // Detached first, so destroying the view does not call back into ViewDidUnload or
        // ViewDeleted.
        view->SetLifecycleDelegate(nullptr);
        DestroyViewObject(*view, detachedView_);
    }
}

// Clears from the back, so children A, B, C end in the order C, B, A. Each is taken off the list
// and unlinked before its Final runs, so Final finds no parent to leave, and the loop checks the
// list afresh each time.
void UIViewController<>::AllChildrenClearImmediate() {
    while (!childViewControllers_.empty()) {
        Ptr child = std::move(childViewControllers_.back());
        childViewControllers_.pop_back();
        child->parent_ = nullptr;
        child->navigationController_ = nullptr;
        child->tabController_ = nullptr;
        child->Final();
    }
}

// --- hierarchy

UIViewController<>& UIViewController<>::FindRootViewController() {
    UIViewController<>* root = this;
    while (root->parent_ != nullptr) {
        root = root->parent_;
    }
    return *root;
}

void UIViewController<>::AddChild(const Ptr& child) {
    if (!child || child.get() == this) {
        throw std::invalid_argument("AddChild: a controller cannot be its own child");
    }
    // Leaving the old parent first keeps a controller in one list at a time. Adding a child that
    // is already here moves it to the end: A, B becomes B, A.
    child->RemoveFromParent();
    childViewControllers_.push_back(child);
    child->parent_ = this;
    child->navigationController_ = IsNavigationController() ? this : nullptr;
    child->tabController_ = IsTabController() ? this : nullptr;
}

void UIViewController<>::RemoveChild(UIViewController<>& child) {
    // The list may hold the last reference, and the child's links are still written after the
    // erase.
    const Ptr keep = child.Keep();
    std::erase_if(childViewControllers_, [&child](const Ptr& c) { return c.get() == &child; });
    if (child.parent_ == this) {
        child.parent_ = nullptr;
        child.navigationController_ = nullptr;
        child.tabController_ = nullptr;
    }
}

void UIViewController<>::RemoveFromParent() {
    if (parent_ != nullptr) {
        parent_->RemoveChild(*this);
    }
}

// --- presentation

void UIViewController<>::Show(const Ptr& controller, bool animated) {
    // A controller directly inside a navigation or tab controller passes the request to that
    // container, with navigation taking precedence; any other presents on itself.
    UIViewController<>* presenter = this;
    if (navigationController_ != nullptr) {
        presenter = navigationController_;
    } else if (tabController_ != nullptr) {
        presenter = tabController_;
    }
    presenter->PresentChildController(controller, animated, {});
}

void UIViewController<>::ShowDetail(const Ptr&, bool) {
    throw NotImplementedError("ShowDetail is not implemented.");
}

void UIViewController<>::PresentAsPopOver(const Ptr&, bool) {
    throw NotImplementedError("PresentAsPopOver is not implemented.");
}

// Adds the controller as a child, places its view, then starts the appearance. Without animation
// everything, completion included, finishes before the return; otherwise it finishes when the
// "appear" animation does. A controller still in the middle of being presented is refused, and its
// completion is not called.
void UIViewController<>::PresentChildController(const Ptr& controller, bool animated, Completion completion) {
    if (controller->IsBeingPresented()) {
        Foundation::Log::Warning("{} : {} is already being presented.", ShortTypeName(), controller->ShortTypeName());
        return;
    }
    AddChild(controller);
    controller->PlaceView(View()->Owner());
    controller->BeginAppearanceTransition(true, animated);
    if (!animated) {
        controller->EndAppearanceTransition();
        if (completion) {
            completion();
        }
        return;
    }
    // The callback holds the controller by shared_ptr, so it stays alive until the animation ends.
    controller->View()->Animate("appear", [controller, completion = std::move(completion)] {
        controller->EndAppearanceTransition();
        if (completion) {
            completion();
        }
    });
}

void UIViewController<>::DismissChildController(const Ptr& controller, bool animated, Completion completion) {
    DismissController(controller, animated, std::move(completion));
}

void UIViewController<>::Dismiss(bool animated, Completion completion) {
    if (parent_ != nullptr) {
        // Goes through the parent, so a container that overrides DismissChildController, as the
        // tab controller does, handles the removal itself.
        parent_->DismissChildController(Keep(), animated, std::move(completion));
    } else {
        DismissController(Keep(), animated, std::move(completion));
    }
}

void UIViewController<>::DismissController(const Ptr& controller, bool animated, Completion completion) {
    if (!controller) {
        throw std::logic_error("a view controller is dismissed while no shared_ptr holds it");
    }
    controller->BeginAppearanceTransition(false, animated);
    auto finish = [controller, completion = std::move(completion)] {
        // The transition ends before the unload, so ViewDidDisappear can still use the view; the
        // completion comes last.
        controller->EndAppearanceTransition();
        controller->UnloadView();
        if (completion) {
            completion();
        }
    };
    // Without a loaded view there is nothing to animate, and View() would load one only to remove
    // it.
    if (animated && controller->IsViewLoaded()) {
        controller->View()->Animate("disappear", std::move(finish));
    } else {
        finish();
    }
}

bool UIViewController<>::ForwardsTo(UIViewController<>& child) {
    // A child whose view was unloaded, or is being destroyed, is on its way out: it has had
    // its disappearance, and loading a fresh view only to ask whether it is hidden would
    // bring it back.
    if (child.viewUnloaded_ || (!child.IsViewLoaded() && child.unloadingView_ != nullptr)) {
        return false;
    }
    // A child whose view was never loaded gets it loaded here, because the hidden state is read
    // from the view.
    return !child.View()->Hidden();
}

void UIViewController<>::BeginAppearanceTransition(bool isAppearing, bool animated) {
    const Ptr keep = Keep();
    if (isAppearing) {
        isBeingPresented_ = true;
        // Records the direction begun last. The two flags beside it can both be set when
        // transitions overlap, and EndAppearanceTransition uses this one to order the callbacks.
        appearing_ = true;
        ViewWillAppear(animated);
    } else {
        isBeingDismissed_ = true;
        appearing_ = false;
        ViewWillDisappear(animated);
    }
    if (ShouldAutomaticallyForwardAppearanceMethods()) {
        const auto children = childViewControllers_;  // a callback may change the list
        for (const auto& child : children) {
            if (ForwardsTo(*child)) {
                child->BeginAppearanceTransition(isAppearing, animated);
            }
        }
    }
}

// Sends the "did" callbacks for whatever has begun, then passes the call to the visible children.
// When two overlapping animations each finish with a call here, the first settles both transitions
// and the second finds this controller's flags already clear.
void UIViewController<>::EndAppearanceTransition() {
    const Ptr keep = Keep();
    // Both transitions end together when one overtook the other: the "did" of the one that
    // began last comes last, so a controller brought back while it was leaving ends appeared.
    if (isBeingPresented_ && isBeingDismissed_ && appearing_) {
        isBeingDismissed_ = false;
        ViewDidDisappear();
    }
    // If a dismissal overtook a presentation, appearing_ is false and the block above was skipped,
    // so ViewDidAppear comes first and ViewDidDisappear last. In the opposite case
    // ViewDidDisappear has already run and only ViewDidAppear remains.
    if (isBeingPresented_) {
        isBeingPresented_ = false;
        ViewDidAppear();
    }
    if (isBeingDismissed_) {
        isBeingDismissed_ = false;
        ViewDidDisappear();
    }
    if (ShouldAutomaticallyForwardAppearanceMethods()) {
        const auto children = childViewControllers_;
        for (const auto& child : children) {
            if (ForwardsTo(*child)) {
                child->EndAppearanceTransition();
            }
        }
    }
}

}  // namespace UIKit
