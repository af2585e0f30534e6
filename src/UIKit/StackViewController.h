#pragma once

#include <cstddef>
#include <vector>

#include "UIKit/ControllerStack.h"
#include "UIKit/StackedContextController.h"
#include "UIKit/UIViewController.h"

namespace UIKit {

// Pushes and pops whole screens inside its own view; the menu scenes are built on it. Its
// children are not told it is a navigation controller, so a child's own Show stays inside
// that child. A child's view is its own frame: a screen pushed away plays "disappear" and
// stays visible (its template's disappear state decides how it looks), a screen revealed by a
// pop plays "appear".
class StackViewController : public UIViewController<UIView>, public IControllerStack, private ControllerStack::Frames {
public:
    StackViewController();

    void Init(const Ptr& root);
    // Adopts the list as it stands, bottom first: only the last one's view is shown, and
    // nobody is told of appearing. Controllers of the old list that are not in the new one
    // are unloaded.
    void SetViewControllers(std::vector<Ptr> controllers);

    void Push(const Ptr& controller, bool animated, Completion completion = {});
    // Does nothing when only the bottom controller is left.
    void Pop(bool animated, Completion completion = {});
    void PopToViewController(const Ptr& controller, bool animated, Completion completion = {});
    void OnBack();

    void PresentChildController(const Ptr& controller, bool animated, Completion completion) override;
    void DismissChildController(const Ptr& controller, bool animated, Completion completion) override;

    const std::vector<Ptr>& ViewControllers() const { return stack_.ViewControllers(); }
    // Null when the stack is empty.
    Ptr TopViewController() const { return stack_.TopViewController(); }

    std::size_t ViewControllerCount() const override { return ViewControllers().size(); }
    void PopViewController(bool animated) override { Pop(animated); }

private:
    UIView& Place(const Ptr& child) override;
    UIView* Frame(UIViewController<>& child) override;

    ControllerStack stack_;
};

}  // namespace UIKit
