#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Foundation/Reactive/Subscription.h"
#include "UIKit/Alert/UIAlertAction.h"
#include "UIKit/Alert/UIAlertView.h"
#include "UIKit/UIViewController.h"

namespace UIKit {

// A modal question with a title, a message and one button per action. Pressing a button calls
// that action's handler once, then the alert dismisses itself; the first press wins, presses
// during the dismissal are ignored. Buttons appear in the order their actions were added (add
// Cancel first to have it on the left, or at the top of a stack).
//
// Showing one from anywhere (any screen, the error handler) takes three lines; texts are the
// caller's, already localised:
//     auto alert = UIKit::UIAlertController::WithTitleAndMessage(title, message);
//     alert->AddAction({okLabel, UIKit::UIAlertActionStyle::Default, [](const UIKit::UIAlertAction&) { Restart(); }});
//     alert->Present();
// Present puts it in a modal window of its own above every open window (it needs one canvas
// open, UICanvas::Main()); from inside a screen, controller->PresentModally(alert, true) does
// the same relative to that screen. The back key dismisses an alert like any modal unless its
// view has a UIViewContext with EnableEscape false; an alert that must be answered sets that.
class UIAlertController : public UIViewController<UIAlertView> {
public:
    static constexpr std::string_view DefaultTemplateName = "UIAlertView";

    // The view is loaded at once; an empty templateName keeps "UIAlertView".
    static std::shared_ptr<UIAlertController> WithTitleAndMessage(std::string_view title, std::string_view message,
                                                                  std::string templateName = {});

    void SetTitle(std::string_view title);
    void SetMessage(std::string_view message);
    void AddAction(UIAlertAction action);
    const std::vector<std::shared_ptr<const UIAlertAction>>& Actions() const { return actions_; }

    // What a press of the action's button does: its handler, then dismissal, animated.
    void OnActionSelect(const UIAlertAction& action);

    // Modally, from the root of the oldest open canvas. False, with a warning, when no canvas
    // is open to show it on.
    bool Present();

    void ViewWillAppear(bool animated) override;

private:
    std::vector<std::shared_ptr<const UIAlertAction>> actions_;
    bool selected_ = false;
    // Last: the button listeners go before anything they reach.
    Foundation::CompositeSubscription clickEvents_;
};

}  // namespace UIKit
