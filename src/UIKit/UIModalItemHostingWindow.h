#pragma once

#include "UIKit/UICanvas.h"

namespace UIKit {

// Marks a canvas that hosts one modally presented controller (the back key looks for them).
class UIModalItemHostingWindow : public Platform::Reflected<UIModalItemHostingWindow, UICanvas> {
public:
    static constexpr std::string_view TypeName = "UIModalItemHostingWindow";
};

// The root of a modal window. Dismissing its child takes the whole window down after it.
// Its child is presented the canvas controller's way, in a wrap container.
class UIModalItemHostingController : public UICanvasController {
public:
    UIModalItemHostingController() { SetTemplateName(std::string(UIModalItemHostingWindow::TypeName)); }
    void DismissChildController(const Ptr& controller, bool animated, Completion completion) override;
};

}  // namespace UIKit
