#pragma once

namespace UIKit {

class UIView;

// Told by a view when its scene object is destroyed, whoever destroyed it.
class IViewLifecycleDelegate {
public:
    virtual ~IViewLifecycleDelegate() = default;
    virtual void ViewDidUnload() = 0;
    // The view is being deleted without having been destroyed in a scene (it never woke, or
    // lay in a tree outside any scene); only forget it, nothing may be called on it.
    virtual void ViewDeleted(const UIView& view) noexcept { (void)view; }
};

}  // namespace UIKit
