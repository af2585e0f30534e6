/*
 * Turns push, pop, present and dismiss calls into operations on one ControllerStack, which holds
 * the controllers. Presenting a child is a push, so presented screens and pushed ones share the
 * same history. The stack calls back through Place and Frame whenever it needs a child's view.
 */
#include "UIKit/StackViewController.h"

#include "Platform/Scene/GameObject.h"

namespace UIKit {

StackViewController::StackViewController()
    : stack_(*this, *this, {.kind = "stack", .suspend = "disappear", .hideSuspended = false, .resume = "appear"}) {}

// PlaceView has to come first, because the child's view is dereferenced right after it.
UIView& StackViewController::Place(const Ptr& child) {
    child->PlaceView(View()->Owner());
    return *child->View();
}

// A child whose view is not loaded has no frame, and null tells the stack so.
UIView* StackViewController::Frame(UIViewController<>& child) {
    return child.IsViewLoaded() ? child.View() : nullptr;
}

void StackViewController::Init(const Ptr& root) {
    SetViewControllers({root});
}

void StackViewController::SetViewControllers(std::vector<Ptr> controllers) {
    stack_.SetViewControllers(std::move(controllers));
}

void StackViewController::Push(const Ptr& controller, bool animated, Completion completion) {
    stack_.Push(controller, animated, std::move(completion));
}

void StackViewController::Pop(bool animated, Completion completion) {
    stack_.Pop(animated, std::move(completion));
}

void StackViewController::PopToViewController(const Ptr& controller, bool animated, Completion completion) {
    stack_.PopToViewController(controller, animated, std::move(completion));
}

void StackViewController::OnBack() {
    Pop(true);
}

void StackViewController::PresentChildController(const Ptr& controller, bool animated, Completion completion) {
    Push(controller, animated, std::move(completion));
}

void StackViewController::DismissChildController(const Ptr& controller, bool animated, Completion completion) {
    stack_.DismissChildController(controller, animated, std::move(completion));
}

}  // namespace UIKit
