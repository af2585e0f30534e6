#pragma once

#include <cstddef>
#include <vector>

#include "UIKit/StackedContextController.h"
#include "UIKit/UIViewController.h"

namespace UIKit {

// Pushes and pops whole screens inside its own view; the menu scenes are built on it. Its
// children are not told it is a navigation controller, so a child's own Show stays inside
// that child.
class StackViewController : public UIViewController<UIView>, public IControllerStack {
public:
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

    const std::vector<Ptr>& ViewControllers() const { return viewControllers_; }
    // Null when the stack is empty.
    Ptr TopViewController() const { return viewControllers_.empty() ? nullptr : viewControllers_.back(); }

    std::size_t ViewControllerCount() const override { return viewControllers_.size(); }
    void PopViewController(bool animated) override { Pop(animated); }

private:
    // Input stays blocked until the last transition in flight has finished, so a push made
    // while another one animates does not free the screen early.
    void BlockInput();
    void UnblockInput();
    // Shows the controller that a pop leaves on top and frees input once it has appeared.
    void Reveal(const Ptr& controller, bool animated, Completion completion);

    std::vector<Ptr> viewControllers_;
    int transitionsInFlight_ = 0;
};

}  // namespace UIKit
