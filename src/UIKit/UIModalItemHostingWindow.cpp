/*
 * Dismisses a modal's child first and the hosting controller itself once that has finished.
 */
#include "UIKit/UIModalItemHostingWindow.h"

namespace UIKit {

void UIModalItemHostingController::DismissChildController(const Ptr& controller, bool animated, Completion completion) {
    // The callback below holds this pointer, so the controller lives until its own dismissal
    // starts.
    auto self = std::static_pointer_cast<UIModalItemHostingController>(shared_from_this());
    UICanvasController::DismissChildController(controller, animated,
                                               [self, animated, completion = std::move(completion)]() mutable {
                                                   // The caller's completion goes to this second
                                                   // dismissal, not to the child's.
                                                   self->DismissController(self, animated, std::move(completion));
                                               });
}

}  // namespace UIKit
