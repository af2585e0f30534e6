/*
 * Changes the list of child controllers and pairs each BeginAppearanceTransition with an
 * EndAppearanceTransition, which comes when the frame's animation ends, or at once without one.
 * Push goes through Suspend, which keeps the old top's view loaded. Pop and PopToViewController
 * take controllers off the list and meet in Leave, which unloads them and reveals the new top. An
 * animation may end after the owner is gone, so the callbacks hold the owner weakly and touch the
 * stack only once the lock succeeds.
 */
#include "UIKit/ControllerStack.h"

#include <algorithm>
#include <iterator>
#include <memory>

#include "Foundation/Log/Log.h"

namespace UIKit {

namespace {
bool Contains(const std::vector<ControllerStack::Ptr>& list, const ControllerStack::Ptr& controller) {
    return std::find(list.begin(), list.end(), controller) != list.end();
}
}  // namespace

// Each call needs one UnblockInput later, so callers make it only after their early returns. A
// push during a running pop takes the count from 1 to 2; the first to end leaves 1 and input stays
// blocked, the second reaches 0 and frees it.
void ControllerStack::BlockInput() {
    ++transitionsInFlight_;
    owner_.View()->SetUserInteraction(false);
}

void ControllerStack::UnblockInput() {
    // The count drops even when the owner's view is no longer loaded; only the call on the view is
    // skipped then.
    if (transitionsInFlight_ > 0 && --transitionsInFlight_ == 0 && owner_.IsViewLoaded()) {
        owner_.View()->SetUserInteraction(true);
    }
}

void ControllerStack::SetViewControllers(std::vector<Ptr> controllers) {
    const std::vector<Ptr> previous = std::move(controllers_);
    // The new list is in place before the old one is walked, so a controller found in both keeps
    // its view.
    controllers_ = std::move(controllers);
    for (const Ptr& old : previous) {
        if (!Contains(controllers_, old)) {
            old->UnloadView();
            frames_.Released(*old);
        }
    }
    for (std::size_t i = 0; i < controllers_.size(); ++i) {
        const Ptr& controller = controllers_[i];
        owner_.AddChild(controller);
        // Only the last index is shown: of three controllers, 0 and 1 are hidden and 2 is not. An
        // empty list places nothing, but TopChanged is still called.
        frames_.Place(controller).SetHidden(i + 1 != controllers_.size());
    }
    frames_.TopChanged();
}

void ControllerStack::Suspend(const Ptr& controller, bool animated) {
    controller->BeginAppearanceTransition(false, animated);
    UIView* frame = frames_.Frame(*controller);
    if (animated && frame != nullptr) {
        // The callback reads the stack through `this`, so it asks the weak owner first; `hide` is
        // copied so that style_ is not read later.
        const std::weak_ptr<UIViewController<>> owner = owner_.weak_from_this();
        frame->Animate(style_.suspend, [this, owner, controller, frame, hide = style_.hideSuspended] {
            // A pop made while it was still going brought it back on top: it stays shown.
            const auto alive = owner.lock();
            if (hide && !(alive && TopViewController() == controller)) {
                frame->SetHidden(true);
            }
            controller->EndAppearanceTransition();
        });
        return;
    }
    // Without an animation the frame is hidden whatever hideSuspended says. Leave shows it again
    // when the controller is revealed.
    if (frame != nullptr) {
        frame->SetHidden(true);
    }
    controller->EndAppearanceTransition();
}

void ControllerStack::Push(const Ptr& controller, bool animated, Completion completion) {
    // A refused push returns before BlockInput and never runs the completion.
    if (!controller || controller.get() == &owner_) {
        Foundation::Log::Warning("{} : a {} cannot push itself or nothing.", owner_.ShortTypeName(), style_.kind);
        return;
    }
    BlockInput();
    controller->LoadViewIfNeeded();
    // The old top is taken before push_back, while TopViewController still answers it. On an empty
    // stack there is nothing to suspend.
    if (const Ptr top = TopViewController()) {
        Suspend(top, animated);
    }
    controllers_.push_back(controller);
    owner_.AddChild(controller);
    UIView& frame = frames_.Place(controller);
    frame.SetHidden(false);
    // The blocker goes back over the new view, which was placed above it.
    owner_.View()->SetUserInteraction(false);
    frames_.TopChanged();

    controller->BeginAppearanceTransition(true, animated);
    // The owner must be held by a shared_ptr, even for a push without animation: otherwise the
    // weak pointer is empty, UnblockInput is skipped and input stays blocked.
    const std::weak_ptr<UIViewController<>> owner = owner_.weak_from_this();
    auto finish = [this, owner, controller, completion = std::move(completion)] {
        if (const auto alive = owner.lock()) {
            UnblockInput();
        }
        // The controller is captured by value, so its transition ends and the completion runs even
        // if the owner has gone meanwhile.
        controller->EndAppearanceTransition();
        if (completion) {
            completion();
        }
    };
    if (animated) {
        frame.Animate("appear", std::move(finish));
    } else {
        finish();
    }
}

void ControllerStack::Disappear(const Ptr& controller, bool animated) {
    controller->BeginAppearanceTransition(false, animated);
    UIView* frame = frames_.Frame(*controller);
    const std::weak_ptr<UIViewController<>> owner = owner_.weak_from_this();
    // The captured pointer keeps the controller alive after it has left the list. Its view is
    // unloaded only after the transition has ended, since an animation still needs it, and
    // Released comes last because it promises an unloaded view.
    auto finish = [this, owner, controller] {
        controller->EndAppearanceTransition();
        controller->UnloadView();
        if (const auto alive = owner.lock()) {
            frames_.Released(*controller);
        }
    };
    if (animated && frame != nullptr) {
        frame->Animate("disappear", std::move(finish));
    } else {
        finish();
    }
}

void ControllerStack::Pop(bool animated, Completion completion) {
    // The bottom controller is never popped, and in that case the completion is not run.
    if (controllers_.size() < 2) {
        return;
    }
    BlockInput();
    const Ptr old = controllers_.back();
    controllers_.pop_back();
    Leave(old, {}, animated, std::move(completion));
}

void ControllerStack::PopToViewController(const Ptr& controller, bool animated, Completion completion) {
    if (!Contains(controllers_, controller)) {
        Foundation::Log::Warning("This controller is not contained in view controller list.");
        return;
    }
    // Since the target is in the list and is not the top, at least two controllers stand here, and
    // one is left after the pop_back below.
    if (controller == controllers_.back()) {
        Foundation::Log::Warning("This controller is the top view controller.");
        return;
    }
    BlockInput();
    const Ptr old = controllers_.back();
    controllers_.pop_back();
    // A controller may stand in the list more than once; its view goes once.
    std::vector<Ptr> passed;
    // Walks down to the occurrence nearest the top. With A, B, C, D and target B, D is already
    // off, C at index 2 is passed and erased, and index 1 stops the loop, leaving A, B. Index 0 is
    // never erased: if nothing above it matched, it is the target itself.
    for (std::size_t i = controllers_.size() - 1; i >= 1 && controllers_[i] != controller; --i) {
        // The old top is left out because Disappear unloads its view, perhaps after an animation.
        if (!Contains(passed, controllers_[i]) && controllers_[i] != old) {
            passed.push_back(controllers_[i]);
        }
        controllers_.erase(controllers_.begin() + static_cast<std::ptrdiff_t>(i));
    }
    Leave(old, passed, animated, std::move(completion));
}

void ControllerStack::Leave(const Ptr& old, const std::vector<Ptr>& passed, bool animated, Completion completion) {
    // Callers leave at least one controller on the list and have called BlockInput once; the
    // finish callback below gives that block back.
    const Ptr revealed = controllers_.back();
    Disappear(old, animated);
    for (const Ptr& intermediate : passed) {
        intermediate->UnloadView();
        frames_.Released(*intermediate);
    }
    UIView& frame = frames_.Place(revealed);
    frame.SetHidden(false);
    frames_.TopChanged();
    revealed->BeginAppearanceTransition(true, animated);
    const std::weak_ptr<UIViewController<>> owner = owner_.weak_from_this();
    auto finish = [this, owner, revealed, completion = std::move(completion)] {
        revealed->EndAppearanceTransition();
        if (const auto alive = owner.lock()) {
            UnblockInput();
        }
        // Runs after the unblock, so a completion that starts another transition takes a fresh
        // block of its own.
        if (completion) {
            completion();
        }
    };
    if (animated) {
        frame.Animate(style_.resume, std::move(finish));
    } else {
        finish();
    }
}

void ControllerStack::DismissChildController(const Ptr& controller, bool animated, Completion completion) {
    if (!controllers_.empty() && controller == controllers_.back()) {
        // The sole controller stays on the list: the owner is dismissed as a whole, and the
        // completion goes with that call.
        if (controllers_.size() == 1) {
            owner_.Dismiss(animated, std::move(completion));
        } else {
            Pop(animated, std::move(completion));
        }
        return;
    }
    const auto found = std::find(controllers_.rbegin(), controllers_.rend(), controller);
    if (found == controllers_.rend()) {
        Foundation::Log::Warning("ViewController is not contain the navigation controller.");
        return;
    }
    if (animated) {
        Foundation::Log::Warning("This controller is not top view controller. Animated option is disabled.");
    }
    // Turns the reverse iterator into a forward one at the same element. With A, B, C and B found,
    // found.base() would point at C; stepping once more towards A first makes base() point at B.
    // The top is unchanged, so no input is blocked and TopChanged is not called.
    controllers_.erase(std::next(found).base());
    controller->UnloadView();
    frames_.Released(*controller);
    if (completion) {
        completion();
    }
}

}  // namespace UIKit
