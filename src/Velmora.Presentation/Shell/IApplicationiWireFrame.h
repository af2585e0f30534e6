#pragma once

#include <functional>
#include <string>

#include "UIKit/StackedContextController.h"

namespace Velmora::Presentation {

// What any scene may ask of the application: restart, the title, system alerts, quitting, the
// sister game. The back key's quit question (UIKit::StackedContextController) is its Exit.
class IApplicationiWireFrame : public UIKit::IApplicationExit {
public:
    virtual ~IApplicationiWireFrame() = default;
    // Forced fade to no scene, then the boot scene alone: start-up runs again.
    virtual void Restart() = 0;
    virtual void TransiteToTitle() = 0;
    virtual void ShowSystemAlert(const std::string& title, const std::string& message, std::function<void()> onOK,
                                 bool enableEscape) = 0;
    virtual void ShowSystemAlertConfirm(const std::string& title, const std::string& message,
                                        std::function<void()> onOK) = 0;
    // Does nothing while a stack-trace alert is shown.
    virtual void ShowStackTrace(const std::string& title, const std::string& message, std::function<void()> onOK) = 0;
    virtual void ShowAttention(std::function<void()> onOK) = 0;
    // Asks before quitting.
    void Exit() override = 0;
    virtual void LaunchQuillmoor() = 0;
};

}  // namespace Velmora::Presentation
