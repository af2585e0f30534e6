#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "UIKit/UIViewController.h"

namespace UIKit {

// The stack of child controllers that StackViewController and UINavigationController are built
// on: push, pop, pop-to, setting the whole list, and dismissing a child from anywhere in it.
// Each transition blocks the owner's input until the last one in flight has ended, so a push
// made while another one animates does not free the screen early.
//
// The owner decides only where a child's view goes and what is shown, hidden and animated for
// it (its frame: the child's own view, or a container the owner wraps it in), and hears when a
// child leaves and when the top changes.
class ControllerStack {
public:
    using Ptr = UIViewController<>::Ptr;
    using Completion = UIViewController<>::Completion;

    class Frames {
    public:
        virtual ~Frames() = default;
        // Puts the child's view where it belongs (if it is not there yet) and answers its frame.
        virtual UIView& Place(const Ptr& child) = 0;
        // The child's frame as it stands; null when it has none, and then its transitions are
        // not animated.
        virtual UIView* Frame(UIViewController<>& child) = 0;
        // The child has left the stack and its view has been unloaded.
        virtual void Released(const UIViewController<>& child) { (void)child; }
        // After every change of the top (set, push, pop, pop-to).
        virtual void TopChanged() {}
    };

    // How the owner's frames move: the triggers played on the old top of a push and on the
    // controller a pop reveals ("appear" plays on a pushed one, "disappear" on a popped one).
    struct Style {
        std::string_view kind;  // for the warning on a bad push: "stack"
        std::string_view suspend;
        bool hideSuspended;  // whether the old top's frame is hidden once "suspend" has played
        std::string_view resume;
    };

    ControllerStack(UIViewController<>& owner, Frames& frames, Style style)
        : owner_(owner), frames_(frames), style_(style) {}
    ControllerStack(const ControllerStack&) = delete;
    ControllerStack& operator=(const ControllerStack&) = delete;

    // Adopts the list as it stands, bottom first: only the last one's frame is shown, and
    // nobody is told of appearing. Controllers of the old list that are not in the new one
    // are unloaded.
    void SetViewControllers(std::vector<Ptr> controllers);
    void Push(const Ptr& controller, bool animated, Completion completion);
    // Does nothing when only the bottom controller is left.
    void Pop(bool animated, Completion completion);
    // The controllers passed on the way are unloaded without being told of disappearing.
    void PopToViewController(const Ptr& controller, bool animated, Completion completion);
    // The top is popped (or, when it is the last, the owner dismissed); one below the top is
    // taken out at once, without animation.
    void DismissChildController(const Ptr& controller, bool animated, Completion completion);

    const std::vector<Ptr>& ViewControllers() const { return controllers_; }
    // Null when the stack is empty.
    Ptr TopViewController() const { return controllers_.empty() ? nullptr : controllers_.back(); }

private:
    void BlockInput();
    void UnblockInput();
    // The old top of a push: it disappears but stays, its frame hidden.
    void Suspend(const Ptr& controller, bool animated);
    // The old top of a pop: it disappears and its view goes.
    void Disappear(const Ptr& controller, bool animated);
    // The common end of pop and pop-to: `old` and `passed` are already off the list; the new
    // top is revealed and input freed once it has appeared.
    void Leave(const Ptr& old, const std::vector<Ptr>& passed, bool animated, Completion completion);

    UIViewController<>& owner_;
    Frames& frames_;
    Style style_;
    std::vector<Ptr> controllers_;
    int transitionsInFlight_ = 0;
};

}  // namespace UIKit
