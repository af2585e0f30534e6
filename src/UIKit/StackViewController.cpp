#include "UIKit/StackViewController.h"

#include "UIKit/ControllerStack.h"

#include <algorithm>
#include <memory>

#include "Foundation/Log/Log.h"
#include "Platform/Scene/GameObject.h"

namespace UIKit {

namespace {
bool Contains(const std::vector<UIViewController<>::Ptr>& list, const UIViewController<>::Ptr& controller) {
    return std::find(list.begin(), list.end(), controller) != list.end();
}

// The end of one controller's disappearance: it is told, then its view goes.
void FinishDisappearing(const UIViewController<>::Ptr& controller, bool unload) {
    controller->EndAppearanceTransition();
    if (unload) {
        controller->UnloadView();
    }
}

void Disappear(const UIViewController<>::Ptr& controller, bool animated, bool unload) {
    controller->BeginAppearanceTransition(false, animated);
    if (animated && controller->IsViewLoaded()) {
        controller->View()->Animate("disappear", [controller, unload] { FinishDisappearing(controller, unload); });
        return;
    }
    if (!unload) {
        controller->View()->SetHidden(true);
    }
    FinishDisappearing(controller, unload);
}
}  // namespace

void StackViewController::Init(const Ptr& root) {
    SetViewControllers({root});
}

void StackViewController::SetViewControllers(std::vector<Ptr> controllers) {
    const std::vector<Ptr> previous = std::move(viewControllers_);
    viewControllers_ = std::move(controllers);
    for (const Ptr& old : previous) {
        if (!Contains(viewControllers_, old)) {
            old->UnloadView();
        }
    }
    Platform::GameObject& parent = View()->Owner();
    for (std::size_t i = 0; i < viewControllers_.size(); ++i) {
        const Ptr& controller = viewControllers_[i];
        AddChild(controller);
        controller->PlaceView(parent);
        controller->View()->SetHidden(i + 1 != viewControllers_.size());
    }
}

void StackViewController::BlockInput() {
    ++transitionsInFlight_;
    View()->SetUserInteraction(false);
}

void StackViewController::UnblockInput() {
    if (transitionsInFlight_ > 0 && --transitionsInFlight_ == 0 && IsViewLoaded()) {
        View()->SetUserInteraction(true);
    }
}

void StackViewController::Push(const Ptr& controller, bool animated, Completion completion) {
    if (!controller || controller.get() == this) {
        Foundation::Log::Warning("{} : a stack cannot push itself or nothing.", ShortTypeName());
        return;
    }
    BlockInput();
    controller->LoadViewIfNeeded();
    if (Ptr top = TopViewController()) {
        Disappear(top, animated, false);
    }
    viewControllers_.push_back(controller);
    AddChild(controller);
    controller->PlaceView(View()->Owner());
    controller->View()->SetHidden(false);
    // The blocker goes back over the new view, which was placed above it.
    View()->SetUserInteraction(false);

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
        controller->View()->Animate("appear", std::move(finish));
    } else {
        finish();
    }
}

void StackViewController::Pop(bool animated, Completion completion) {
    if (viewControllers_.size() < 2) {
        return;
    }
    BlockInput();
    const Ptr old = viewControllers_.back();
    viewControllers_.pop_back();
    const Ptr revealed = viewControllers_.back();
    Disappear(old, animated, true);

    Reveal(revealed, animated, std::move(completion));
}

void StackViewController::PopToViewController(const Ptr& controller, bool animated, Completion completion) {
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
    Disappear(old, animated, true);
    for (const Ptr& intermediate : passed) {
        intermediate->UnloadView();
    }

    Reveal(controller, animated, std::move(completion));
}

void StackViewController::Reveal(const Ptr& controller, bool animated, Completion completion) {
    controller->View()->SetHidden(false);
    controller->BeginAppearanceTransition(true, animated);
    const std::weak_ptr<UIViewController<>> weakSelf = weak_from_this();
    auto finish = [this, weakSelf, controller, completion = std::move(completion)] {
        controller->EndAppearanceTransition();
        if (const auto self = weakSelf.lock()) {
            UnblockInput();
        }
        if (completion) {
            completion();
        }
    };
    if (animated) {
        controller->View()->Animate("appear", std::move(finish));
    } else {
        finish();
    }
}

void StackViewController::OnBack() {
    Pop(true);
}

void StackViewController::PresentChildController(const Ptr& controller, bool animated, Completion completion) {
    Push(controller, animated, std::move(completion));
}

void StackViewController::DismissChildController(const Ptr& controller, bool animated, Completion completion) {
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
            if (completion) {
                completion();
            }
            return;
    }
}

}  // namespace UIKit
