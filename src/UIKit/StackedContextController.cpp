/*
 * Answers the back key by looking for a modal hosting window first and turning to the screen stack
 * only when there is none. An open modal therefore keeps the key from the screens beneath it, even
 * when it refuses to close.
 */
#include "UIKit/StackedContextController.h"

#include "Platform/Scene/GameObject.h"
#include "UIKit/UIModalItemHostingWindow.h"
#include "UIKit/UIViewContext.h"

namespace UIKit {

void StackedContextController::Backward() {
    UIModalItemHostingWindow* top = nullptr;
    // The registry runs from oldest to newest, so the last match is the window that woke last.
    for (UICanvas* canvas : UICanvas::Canvases()) {
        if (auto* window = dynamic_cast<UIModalItemHostingWindow*>(canvas)) {
            top = window;
        }
    }
    if (top == nullptr) {
        sePlayable_.PlayTap();
        if (stackViewController_ != nullptr && stackViewController_->ViewControllerCount() != 1) {
            stackViewController_->PopViewController(true);
        } else {
            applicationWireFrame_.Exit();
        }
        return;
    }
    const auto& children = top->RootViewController()->ChildViewControllers();
    if (children.empty()) {
        return;  // the window is closing: its controller has already gone
    }
    // Held by value, since dismissing may drop the window's own reference to the controller.
    const UIViewController<>::Ptr presented = children.front();
    const auto* context = presented->View()->Owner().GetComponent<UIViewContext>();
    if (context == nullptr || context->EnableEscape) {
        sePlayable_.PlayTap();
        presented->Dismiss(true);
    }
}

}  // namespace UIKit
