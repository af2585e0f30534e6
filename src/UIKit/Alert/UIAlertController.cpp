/*
 * Fills an alert's view with texts and buttons, shows it modally and routes a button press to its
 * action. Texts go straight into the view and are not kept here, while actions are listed and also
 * captured by their button's click listener. A press passes the selected_ flag, then runs the
 * handler, then dismisses the alert.
 */
#include "UIKit/Alert/UIAlertController.h"

#include "Foundation/Log/Log.h"
#include "Platform/Render/Text.h"
#include "UIKit/Controls/UITitledButton.h"
#include "UIKit/UICanvas.h"

namespace UIKit {

std::shared_ptr<UIAlertController> UIAlertController::WithTitleAndMessage(std::string_view title,
                                                                          std::string_view message,
                                                                          std::string templateName) {
    auto alert = std::make_shared<UIAlertController>();
    if (!templateName.empty()) {
        // Must come before SetTitle, which asks for the view and so needs the template name
        // settled.
        alert->SetTemplateName(std::move(templateName));
    }
    alert->SetTitle(title);
    alert->SetMessage(message);
    return alert;
}

void UIAlertController::SetTitle(std::string_view title) {
    if (Platform::Text* text = ActualView()->titleText) {
        text->SetText(std::string(title));
    }
}

void UIAlertController::SetMessage(std::string_view message) {
    if (Platform::Text* text = ActualView()->messageText) {
        text->SetText(std::string(message));
    }
}

void UIAlertController::AddAction(UIAlertAction action) {
    auto shared = std::make_shared<const UIAlertAction>(std::move(action));
    // Listed before the button is made, so an action whose style has no template still appears in
    // Actions().
    actions_.push_back(shared);
    UITitledButton* button = ActualView()->AddButton(shared->Style());
    if (button == nullptr) {
        return;
    }
    button->SetTitle(shared->Title());
    // The alert outlives its buttons' clicks: the subscriptions end with it or its view.
    std::weak_ptr<UIAlertController> weak = std::static_pointer_cast<UIAlertController>(shared_from_this());
    // The listener owns the action but holds the alert weakly; a strong pointer could make the
    // alert keep itself alive.
    clickEvents_.Add(button->OnClick().Subscribe([weak, shared](const Foundation::Unit&) {
        if (auto self = weak.lock()) {
            self->OnActionSelect(*shared);
        }
    }));
}

void UIAlertController::OnActionSelect(const UIAlertAction& action) {
    if (selected_) {
        return;
    }
    // Set before the handler runs, so a press arriving while the handler is at work is dropped
    // too.
    selected_ = true;
    // Kept alive through its own dismissal, which may drop the last other owner.
    const auto keep = shared_from_this();
    // An action made without a handler has an empty function here, and its button just dismisses.
    if (const auto& handler = action.GetHandler()) {
        handler(action);
    }
    Dismiss(true);
}

bool UIAlertController::Present() {
    UICanvas* canvas = UICanvas::Main();
    if (canvas == nullptr) {
        Foundation::Log::Warning("UIAlertController : there is no canvas to present the alert on.");
        return false;
    }
    canvas->RootViewController()->PresentModally(shared_from_this(), true);
    return true;
}

void UIAlertController::ViewWillAppear(bool animated) {
    UIViewController::ViewWillAppear(animated);
    // Without this reset an alert shown a second time would ignore its buttons.
    selected_ = false;
    if (animated) {
        View()->Animate("appear", {});
    }
}

}  // namespace UIKit
