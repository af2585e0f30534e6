/*
 * Carries out what scenes ask of the application: scene changes go to the transitioner, questions
 * to the system alert presenter, mostly through AlertHelper. The stack-trace alert is built here
 * instead, and its handle is kept so that a second one does not open over it. Quitting and
 * launching the other game run from the alert's OK handler, not from the method that asked.
 */
#include "Velmora.Presentation/Shell/ApplicationiWireFrame.h"

#include "Velmora.Presentation/Assets/LocalizeHelper.h"
#include "Velmora.Presentation/Shell/AlertHelper.h"
#include "Velmora.Presentation/Transitions/FadeTransition.h"

namespace Velmora::Presentation {

ApplicationiWireFrame::ApplicationiWireFrame(Collaborators collaborators)
    : c_(std::move(collaborators)), quillmoorLauncher(c_.urlTasks, c_.platformName) {}

void ApplicationiWireFrame::Restart() {
    // The empty name asks for no scene; the callback loads the boot scene instead.
    c_.sceneTransitoner->Transition<FadeTransition>("", true,
                                                    [reload = c_.reloadBootScene](Platform::Scene*) { reload(); });
}

void ApplicationiWireFrame::TransiteToTitle() {
    c_.sceneTransitoner->Transition<FadeTransition>("Title", false);
}

void ApplicationiWireFrame::ShowSystemAlert(const std::string& title, const std::string& message,
                                            std::function<void()> onOK, bool enableEscape) {
    AlertHelper::PresentOKConfirm(*c_.systemCanvas, title, message, std::move(onOK), enableEscape);
}

void ApplicationiWireFrame::ShowSystemAlertConfirm(const std::string& title, const std::string& message,
                                                   std::function<void()> onOK) {
    AlertHelper::PresentOKCancelConfirm(*c_.systemCanvas, title, message, std::move(onOK));
}

void ApplicationiWireFrame::ShowStackTrace(const std::string& title, const std::string& message,
                                           std::function<void()> onOK) {
    if (stackTraceViewController && stackTraceViewController->IsShown()) return;
    // With enableEscape false and a single button, the player can close it only with OK.
    SystemAlert alert{title, message, {}, false};
    alert.actions.push_back(
        {LocalizeHelper::Get("common_ok"), UIAlertActionStyle::Default, [this, onOK = std::move(onOK)] {
             // Cleared before onOK runs, so that a new stack trace shown by onOK keeps its handle.
             stackTraceViewController = nullptr;
             if (onOK) onOK();
         }});
    stackTraceViewController = c_.systemCanvas->Present(std::move(alert));
}

void ApplicationiWireFrame::ShowAttention(std::function<void()> onOK) {
    ShowSystemAlert(LocalizeHelper::Get("app_attention_title"), LocalizeHelper::Get("app_attention_body"),
                    std::move(onOK), true);
}

void ApplicationiWireFrame::Exit() {
    AlertHelper::PresentOKCancelConfirm(*c_.systemCanvas, LocalizeHelper::Get("common_exit_title"),
                                        LocalizeHelper::Get("common_exit_body"), [quit = c_.quit] { quit(); });
}

void ApplicationiWireFrame::LaunchQuillmoor() {
    std::string body = LocalizeHelper::Get("quillmoor_launch_body");
    // 3 is the length of "{0}". Only the first placeholder is filled, and a text without one is
    // shown unchanged.
    if (const auto at = body.find("{0}"); at != std::string::npos) body.replace(at, 3, "Google Play Store");
    // The handler holds a plain this, so the wire frame has to outlive the alert.
    AlertHelper::PresentOKCancelConfirm(*c_.systemCanvas, LocalizeHelper::Get("quillmoor_launch_title"), body, [this] {
        c_.analytics->LogTapQMBanner();
        quillmoorLauncher.Launch();
    });
}

}  // namespace Velmora::Presentation
