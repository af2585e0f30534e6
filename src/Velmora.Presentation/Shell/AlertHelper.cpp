/*
 * Builds the one-button and two-button alerts and passes them to the given presenter, whose handle
 * goes back to the caller.
 */
#include "Velmora.Presentation/Shell/AlertHelper.h"

#include <stdexcept>

#include "Velmora.Presentation/Assets/LocalizeHelper.h"

namespace Velmora::Presentation {

std::shared_ptr<IPresentedAlert> AlertHelper::PresentOKConfirm(ISystemAlertPresenter& parent, std::string title,
                                                               std::string message, std::function<void()> onOK,
                                                               bool enableEscape) {
    SystemAlert alert{std::move(title), std::move(message), {}, enableEscape};
    // This button has no Cancel style, so in TemplateSystemAlertPresenter the back key closes the
    // alert without running onOK.
    alert.actions.push_back({LocalizeHelper::Get("common_ok"), UIAlertActionStyle::Default, std::move(onOK)});
    return parent.Present(std::move(alert));
}

std::shared_ptr<IPresentedAlert> AlertHelper::PresentOKCancelConfirm(ISystemAlertPresenter& parent, std::string title,
                                                                     std::string message, std::function<void()> onOK,
                                                                     std::function<void()> onCancel) {
    // Refused before anything is shown; an empty onCancel is allowed.
    if (!onOK) throw std::invalid_argument("PresentOKCancelConfirm: no OK action");
    SystemAlert alert{std::move(title), std::move(message), {}, true};
    // The order sets the indexes for IPresentedAlert::Choose: 0 is Cancel, 1 is OK. The Cancel
    // style lets the back key answer with this button, running onCancel.
    alert.actions.push_back({LocalizeHelper::Get("common_cancel"), UIAlertActionStyle::Cancel, std::move(onCancel)});
    alert.actions.push_back({LocalizeHelper::Get("common_ok"), UIAlertActionStyle::Default, std::move(onOK)});
    return parent.Present(std::move(alert));
}

}  // namespace Velmora::Presentation
