#include "UIKit/UINavigationController.h"

#include "UIKit/ControllerStack.h"

#include <algorithm>
#include <memory>

#include "Foundation/Log/Log.h"
#include "Platform/Render/Text.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/RectTransform.h"
#include "Platform/UI/Button.h"

namespace UIKit {

UINavigationItem& UIViewController<>::NavigationItem() {
    if (!navigationItem_) {
        navigationItem_ = std::make_shared<UINavigationItem>();
    }
    return *navigationItem_;
}

void UINavigationItem::SetTitle(std::string title) {
    title_ = std::move(title);
    onTitleChange_.OnNext(title_);
}

// --- the bar and the view

void UINavigationBar::DescribeFields(Platform::FieldTable<UINavigationBar>& table) {
    table.Field("backButton", &UINavigationBar::backButton).Field("titleText", &UINavigationBar::titleText);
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
    if (wrapContainerTemplete != nullptr) {
        wrapContainerTemplete->SetHidden(true);
    }
}

// --- the controller

namespace {
bool Contains(const std::vector<UIViewController<>::Ptr>& list, const UIViewController<>::Ptr& controller) {
    return std::find(list.begin(), list.end(), controller) != list.end();
}
}  // namespace

UINavigationController::~UINavigationController() = default;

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

UIView& UINavigationController::Wrap(const Ptr& controller) {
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
    if (wrap == nullptr) {
        Foundation::Log::Warning("{} : the navigation view has no wrap container template.", ShortTypeName());
        Platform::GameObject& bare = parent->CreateChild("WrapContainer", Platform::TransformKind::Rect);
        wrap = &bare.AddComponent<UIView>();
    }
    wrap->Owner().SetName("WrapContainer");
    wrap->SetHidden(false);
    wrap->Initialize();
    wraps_[controller.get()] = wrap;
    controller->PlaceView(wrap->Owner());
    return *wrap;
}

void UINavigationController::DropWrap(const UIViewController<>& controller) {
    const auto found = wraps_.find(&controller);
    if (found == wraps_.end()) {
        return;
    }
    UIView* wrap = found->second;
    wraps_.erase(found);
    if (!wrap->IsDestroyProcess() && !wrap->Owner().IsDestroyPending()) {
        wrap->Owner().Destroy();
    }
}

void UINavigationController::TopChanged() {
    UINavigationBar* bar = ActualView()->navigationBar;
    const Ptr top = TopViewController();
    titleListener_.Dispose();
    if (bar == nullptr) {
        return;
    }
    bar->SetBackButtonActive(viewControllers_.size() > 1);
    if (!top) {
        return;
    }
    bar->SetTitle(top->NavigationItem().Title());
    // Only the top screen speaks for the bar; a screen underneath renaming itself does not.
    titleListener_ =
        top->NavigationItem().OnTitleChange().Subscribe([bar](const std::string& title) { bar->SetTitle(title); });
}

void UINavigationController::BlockInput() {
    ++transitionsInFlight_;
    View()->SetUserInteraction(false);
}

void UINavigationController::UnblockInput() {
    if (transitionsInFlight_ > 0 && --transitionsInFlight_ == 0 && IsViewLoaded()) {
        View()->SetUserInteraction(true);
    }
}

void UINavigationController::Init(const Ptr& root) {
    SetViewControllers({root});
}

void UINavigationController::SetViewControllers(std::vector<Ptr> controllers) {
    const std::vector<Ptr> previous = std::move(viewControllers_);
    viewControllers_ = std::move(controllers);
    for (const Ptr& old : previous) {
        if (!Contains(viewControllers_, old)) {
            old->UnloadView();
            DropWrap(*old);
        }
    }
    for (std::size_t i = 0; i < viewControllers_.size(); ++i) {
        const Ptr& controller = viewControllers_[i];
        AddChild(controller);
        Wrap(controller).SetHidden(i + 1 != viewControllers_.size());
    }
    TopChanged();
}

void UINavigationController::Push(const Ptr& controller, bool animated, Completion completion) {
    if (!controller || controller.get() == this) {
        Foundation::Log::Warning("{} : a navigation controller cannot push itself or nothing.", ShortTypeName());
        return;
    }
    BlockInput();
    controller->LoadViewIfNeeded();
    if (const Ptr top = TopViewController()) {
        top->BeginAppearanceTransition(false, animated);
        UIView* wrap = WrapContainerOf(*top);
        if (animated && wrap != nullptr) {
            wrap->Animate("suspend", [top, wrap] {
                wrap->SetHidden(true);
                top->EndAppearanceTransition();
            });
        } else {
            if (wrap != nullptr) {
                wrap->SetHidden(true);
            }
            top->EndAppearanceTransition();
        }
    }
    viewControllers_.push_back(controller);
    AddChild(controller);
    UIView& wrap = Wrap(controller);
    View()->SetUserInteraction(false);
    TopChanged();

    controller->BeginAppearanceTransition(true, animated);
    const std::weak_ptr<UIViewController<>> weakSelf = weak_from_this();
    auto finish = [this, weakSelf, controller, completion = std::move(completion)] {
        if (const auto self = weakSelf.lock()) {
            UnblockInput();
        }
        controller->EndAppearanceTransition();
        if (completion) {
            completion();
        }
    };
    if (animated) {
        wrap.Animate("appear", std::move(finish));
    } else {
        finish();
    }
}

void UINavigationController::Disappear(const Ptr& controller, bool animated) {
    controller->BeginAppearanceTransition(false, animated);
    UIView* wrap = WrapContainerOf(*controller);
    const std::weak_ptr<UIViewController<>> weakSelf = weak_from_this();
    auto finish = [this, weakSelf, controller] {
        controller->EndAppearanceTransition();
        controller->UnloadView();
        if (const auto self = weakSelf.lock()) {
            DropWrap(*controller);
        }
    };
    if (animated && wrap != nullptr) {
        wrap->Animate("disappear", std::move(finish));
    } else {
        finish();
    }
}

void UINavigationController::Pop(bool animated, Completion completion) {
    if (viewControllers_.size() < 2) {
        return;
    }
    BlockInput();
    const Ptr old = viewControllers_.back();
    viewControllers_.pop_back();
    PopTo(old, {}, animated, std::move(completion));
}

void UINavigationController::PopToViewController(const Ptr& controller, bool animated, Completion completion) {
    if (!Contains(viewControllers_, controller)) {
        Foundation::Log::Warning("This controller is not contained in view controller list.");
        return;
    }
    if (controller == viewControllers_.back()) {
        Foundation::Log::Warning("This controller is the top view controller.");
        return;
    }
    BlockInput();
    const Ptr old = viewControllers_.back();
    viewControllers_.pop_back();
    std::vector<Ptr> passed;
    for (std::size_t i = viewControllers_.size() - 1; i >= 1 && viewControllers_[i] != controller; --i) {
        if (!Contains(passed, viewControllers_[i]) && viewControllers_[i] != old) {
            passed.push_back(viewControllers_[i]);
        }
        viewControllers_.erase(viewControllers_.begin() + static_cast<std::ptrdiff_t>(i));
    }
    PopTo(old, passed, animated, std::move(completion));
}

void UINavigationController::PopTo(const Ptr& old, const std::vector<Ptr>& passed, bool animated,
                                   Completion completion) {
    const Ptr revealed = viewControllers_.back();
    Disappear(old, animated);
    for (const Ptr& intermediate : passed) {
        intermediate->UnloadView();
        DropWrap(*intermediate);
    }
    UIView& wrap = Wrap(revealed);
    wrap.SetHidden(false);
    TopChanged();
    revealed->BeginAppearanceTransition(true, animated);
    const std::weak_ptr<UIViewController<>> weakSelf = weak_from_this();
    auto finish = [this, weakSelf, revealed, completion = std::move(completion)] {
        revealed->EndAppearanceTransition();
        if (const auto self = weakSelf.lock()) {
            UnblockInput();
        }
        if (completion) {
            completion();
        }
    };
    if (animated) {
        wrap.Animate("resume", std::move(finish));
    } else {
        finish();
    }
}

void UINavigationController::OnBack() {
    Pop(true);
}

void UINavigationController::PresentChildController(const Ptr& controller, bool animated, Completion completion) {
    Push(controller, animated, std::move(completion));
}

void UINavigationController::DismissChildController(const Ptr& controller, bool animated, Completion completion) {
    switch (RemoveFromStack(viewControllers_, controller, animated)) {
        case StackRemoval::IsTop:
            if (viewControllers_.size() == 1) {
                Dismiss(animated, std::move(completion));
            } else {
                Pop(animated, std::move(completion));
            }
            return;
        case StackRemoval::NotFound:
            return;
        case StackRemoval::Removed:
            DropWrap(*controller);
            if (completion) {
                completion();
            }
            return;
    }
}

}  // namespace UIKit
