/*
 * Keeps a stack of screens under a title bar. Push, pop and dismiss calls go straight to the
 * ControllerStack, which works back through the Frames overrides: Place puts a screen's view in a
 * wrap container, Frame looks that wrap up, Released drops it, and TopChanged brings the bar in
 * line with the new top. A title travels from a navigation item to the placeholder in the screen's
 * own view and, for the top screen, through a subscription to the bar.
 */
#include "UIKit/UINavigationController.h"

#include <memory>

#include "Foundation/Log/Log.h"
#include "Platform/Render/Text.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/RectTransform.h"
#include "Platform/UI/Button.h"

namespace UIKit {

// Made on first request and then kept by the controller, so repeated calls return the same item
// and its title listeners stay attached.
UINavigationItem& UIViewController<>::NavigationItem() {
    if (!navigationItem_) {
        navigationItem_ = std::make_shared<UINavigationItem>();
    }
    return *navigationItem_;
}

void UINavigationItem::SetTitle(std::string title) {
    title_ = std::move(title);
    if (placeholder_ != nullptr) {
        placeholder_->SetTitle(title_);
    }
    // Listeners run last, when the stored title and the placeholder already agree with the text
    // they receive.
    onTitleChange_.OnNext(title_);
}

// Passing null only detaches: the title read earlier stays. A placeholder goes through SetTitle,
// so listeners hear of its text, and one without a titleText replaces the current title with an
// empty one.
void UINavigationItem::SetPlaceholder(UINavigationItemPlaceholder* placeholder) {
    placeholder_ = placeholder;
    if (placeholder != nullptr) {
        SetTitle(placeholder->Title());
    }
}

void UINavigationItemPlaceholder::DescribeFields(Platform::FieldTable<UINavigationItemPlaceholder>& table) {
    table.Field("titleText", &UINavigationItemPlaceholder::titleText);
}

std::string UINavigationItemPlaceholder::Title() const {
    return titleText == nullptr ? std::string() : titleText->GetText();
}

void UINavigationItemPlaceholder::SetTitle(std::string title) {
    if (titleText != nullptr) {
        titleText->SetText(std::move(title));
    }
}

void UIBarItem::DescribeFields(Platform::FieldTable<UIBarItem>& table) {
    table.Field("Tag", &UIBarItem::Tag);
}

Platform::Button* UIBarButtonItem::GetButton() {
    // Null also means "not looked up yet", so an object without a button is searched again on
    // every call.
    if (button_ == nullptr) {
        button_ = GetComponent<Platform::Button>();
    }
    return button_;
}

// --- the bar and the view

void UINavigationBar::DescribeFields(Platform::FieldTable<UINavigationBar>& table) {
    table.Field("backButton", &UINavigationBar::backButton)
        .Field("titleText", &UINavigationBar::titleText)
        .Field("barItems", &UINavigationBar::barItems);
}

std::string UINavigationBar::Title() const {
    return titleText == nullptr ? std::string() : titleText->GetText();
}

void UINavigationBar::SetTitle(std::string title) {
    if (titleText != nullptr) {
        titleText->SetText(std::move(title));
    }
}

bool UINavigationBar::BackButtonActive() const {
    return backButton != nullptr && backButton->Owner().ActiveSelf();
}

void UINavigationBar::SetBackButtonActive(bool active) {
    if (backButton != nullptr) {
        backButton->Owner().SetActive(active);
    }
}

Foundation::IObservable<Foundation::Unit>* UINavigationBar::BackButtonOnClickEvent() {
    return backButton == nullptr ? nullptr : &backButton->OnClick();
}

void UINavigationView::DescribeFields(Platform::FieldTable<UINavigationView>& table) {
    table.Field("navigationBar", &UINavigationView::navigationBar)
        .Field("contentsTransform", &UINavigationView::contentsTransform)
        .Field("wrapContainerTemplete", &UINavigationView::wrapContainerTemplete);
}

void UINavigationView::ExecuteInitialize() {
    UIView::ExecuteInitialize();
    // The template serves only as a source for the copies made in Place and must not show up
    // itself.
    if (wrapContainerTemplete != nullptr) {
        wrapContainerTemplete->SetHidden(true);
    }
}

// --- the controller

UINavigationController::UINavigationController()
    : stack_(*this, *this,
             {.kind = "navigation controller", .suspend = "suspend", .hideSuspended = true, .resume = "resume"}) {}

UINavigationController::~UINavigationController() = default;

// Without a bar, or with a bar that has no back button, nothing is subscribed and screens can then
// be popped only from code.
void UINavigationController::ViewDidLoad() {
    UINavigationBar* bar = ActualView()->navigationBar;
    if (bar == nullptr) {
        Foundation::Log::Warning("{} : the navigation view has no navigation bar.", ShortTypeName());
        return;
    }
    if (auto* click = bar->BackButtonOnClickEvent()) {
        backListener_ = click->Subscribe([this](const Foundation::Unit&) { OnBack(); });
    }
}

UIView* UINavigationController::WrapContainerOf(const UIViewController<>& controller) const {
    const auto found = wraps_.find(&controller);
    return found == wraps_.end() ? nullptr : found->second;
}

// Calling this again for a controller whose wrap is still alive returns that wrap and does not
// place the view a second time. A wrap already on its way to destruction counts as absent and its
// map entry is overwritten below.
UIView& UINavigationController::Place(const Ptr& controller) {
    if (UIView* existing = WrapContainerOf(*controller);
        existing != nullptr && !existing->IsDestroyProcess() && !existing->Owner().IsDestroyPending()) {
        return *existing;
    }
    UINavigationView* view = ActualView();
    Platform::GameObject* parent =
        view->contentsTransform != nullptr ? &view->contentsTransform->Owner() : &view->Owner();
    UIView* wrap = nullptr;
    if (view->wrapContainerTemplete != nullptr) {
        Platform::GameObject& copy = parent->AddChild(view->wrapContainerTemplete->Owner().Clone());
        wrap = copy.GetComponent<UIView>();
    }
    // A missing template costs a warning, not the screen: a bare object with a plain UIView takes
    // its place, so the function can return a reference in every case.
    if (wrap == nullptr) {
        Foundation::Log::Warning("{} : the navigation view has no wrap container template.", ShortTypeName());
        Platform::GameObject& bare = parent->CreateChild("WrapContainer", Platform::TransformKind::Rect);
        wrap = &bare.AddComponent<UIView>();
    }
    wrap->Owner().SetName("WrapContainer");
    // ExecuteInitialize hid the template, so its copy is shown explicitly.
    wrap->SetHidden(false);
    wrap->Initialize();
    // Recorded before PlaceView, so code that runs while the view is being placed can already find
    // the wrap. The key is the controller's address, hence the entry must be gone before another
    // controller could reuse that address.
    wraps_[controller.get()] = wrap;
    controller->PlaceView(wrap->Owner());
    return *wrap;
}

UIView* UINavigationController::Frame(UIViewController<>& controller) {
    return WrapContainerOf(controller);
}

void UINavigationController::Released(const UIViewController<>& controller) {
    const auto found = wraps_.find(&controller);
    if (found == wraps_.end()) {
        return;
    }
    // Copied out first, because erasing the entry invalidates the iterator.
    UIView* wrap = found->second;
    wraps_.erase(found);
    if (!wrap->IsDestroyProcess() && !wrap->Owner().IsDestroyPending()) {
        wrap->Owner().Destroy();
    }
}

void UINavigationController::TopChanged() {
    UINavigationBar* bar = ActualView()->navigationBar;
    const Ptr top = TopViewController();
    // Dropped ahead of the early returns, so the former top stops writing to the bar even when the
    // stack is now empty.
    titleListener_.Dispose();
    if (bar == nullptr) {
        return;
    }
    // One screen hides the back button, two or more show it.
    bar->SetBackButtonActive(ViewControllers().size() > 1);
    if (!top) {
        return;
    }
    // Copied once by hand so that the bar is right at once, without waiting for the item's next
    // change.
    bar->SetTitle(top->NavigationItem().Title());
    // Only the top screen speaks for the bar; a screen underneath renaming itself does not.
    titleListener_ =
        top->NavigationItem().OnTitleChange().Subscribe([bar](const std::string& title) { bar->SetTitle(title); });
}

void UINavigationController::Init(const Ptr& root) {
    SetViewControllers({root});
}

void UINavigationController::SetViewControllers(std::vector<Ptr> controllers) {
    stack_.SetViewControllers(std::move(controllers));
}

void UINavigationController::Push(const Ptr& controller, bool animated, Completion completion) {
    stack_.Push(controller, animated, std::move(completion));
}

void UINavigationController::Pop(bool animated, Completion completion) {
    stack_.Pop(animated, std::move(completion));
}

void UINavigationController::PopToViewController(const Ptr& controller, bool animated, Completion completion) {
    stack_.PopToViewController(controller, animated, std::move(completion));
}

void UINavigationController::OnBack() {
    Pop(true);
}

// Presenting from a screen in this stack means pushing onto it.
void UINavigationController::PresentChildController(const Ptr& controller, bool animated, Completion completion) {
    Push(controller, animated, std::move(completion));
}

void UINavigationController::DismissChildController(const Ptr& controller, bool animated, Completion completion) {
    // The stack gets the controller by name, which Pop could not pass on.
    stack_.DismissChildController(controller, animated, std::move(completion));
}

}  // namespace UIKit
