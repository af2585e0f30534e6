/*
 * Shows one message out of a fixed list and closes itself. The message is chosen when the view
 * loads, and the countdown starts when the view has appeared, so the time before that does not
 * count against it.
 */
#include "Velmora.Presentation/Info/NotificationViewController.h"

#include <algorithm>

#include "Platform/Render/Text.h"
#include "Platform/Timing/FrameScheduler.h"

namespace Velmora::Presentation {

void NotificationView::DescribeFields(Platform::FieldTable<NotificationView>& table) {
    table.Field("text", &NotificationView::text);
}

NotificationViewController::NotificationViewController(Platform::FrameScheduler& scheduler,
                                                       std::function<int(int)> pick)
    : scheduler_(scheduler), pick_(std::move(pick)) {}

void NotificationViewController::ViewDidLoad() {
    UIViewController::ViewDidLoad();
    const int count = static_cast<int>(Messages.size());
    // Without a picker the first message is used. The clamp keeps a picker's answer inside the
    // list: with three messages, 7 becomes 2 and -1 becomes 0.
    const int index = std::clamp(pick_ ? pick_(count) : 0, 0, count - 1);
    if (NotificationView* view = ActualView(); view != nullptr && view->text != nullptr)
        view->text->SetText(std::string(Messages[static_cast<std::size_t>(index)]));
}

void NotificationViewController::ViewDidAppear() {
    UIViewController::ViewDidAppear();
    dismissal_ = scheduler_.After(ShownSeconds, [this] { Dismiss(true); });
}

}  // namespace Velmora::Presentation
