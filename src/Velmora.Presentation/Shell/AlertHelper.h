#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "Velmora.Presentation/Shell/ISystemAlertPresenter.h"

namespace Velmora::Presentation {

// The OK and OK/Cancel confirmations every screen uses; button titles are the localised
// "common_ok" and "common_cancel".
class AlertHelper {
public:
    static constexpr std::string_view TemplateName = "QMAlertView";

    static std::shared_ptr<IPresentedAlert> PresentOKConfirm(ISystemAlertPresenter& parent, std::string title,
                                                             std::string message, std::function<void()> onOK,
                                                             bool enableEscape = true);
    // Cancel comes first, then OK. onOK must be given.
    static std::shared_ptr<IPresentedAlert> PresentOKCancelConfirm(ISystemAlertPresenter& parent, std::string title,
                                                                   std::string message, std::function<void()> onOK,
                                                                   std::function<void()> onCancel = {});
};

}  // namespace Velmora::Presentation
