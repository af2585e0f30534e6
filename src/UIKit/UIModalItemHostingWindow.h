#pragma once

#include "UIKit/UICanvas.h"

namespace UIKit {

// Marks a canvas that hosts one modally presented controller (the back key looks for them).
class UIModalItemHostingWindow : public Platform::Reflected<UIModalItemHostingWindow, UICanvas> {
public:
    static constexpr std::string_view TypeName = "UIModalItemHostingWindow";
};

// The root of a modal window. Dismissing its child takes the whole window down after it.
class UIModalItemHostingController : public UIViewController<UIModalItemHostingWindow> {
public:
    void DismissChildController(const Ptr& controller, bool animated, Completion completion) override;

protected:
    // Its window is a UICanvas at least; a plain canvas template serves as well.
    bool AcceptsView(const UIView* view) const override { return dynamic_cast<const UICanvas*>(view) != nullptr; }
};

}  // namespace UIKit
