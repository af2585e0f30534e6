/*
 * Declares the application-wide navigation that scenes reach through IApplicationiWireFrame. What
 * it works with arrives in one Collaborators bundle, moved in at construction and kept. The
 * methods use its pointers and functions without checking them, so they have to be set.
 */
#pragma once

#include <functional>
#include <memory>

#include "Platform/Inject/Container.h"
#include "Velmora.Domain/Analytics/IAnalytics.h"
#include "Velmora.Presentation/Shell/IApplicationiWireFrame.h"
#include "Velmora.Presentation/Shell/ISystemAlertPresenter.h"
#include "Velmora.Presentation/Shell/QuillmoorLauncher.h"
#include "Velmora.Presentation/Transitions/SceneTransitioner.h"

namespace Velmora::Presentation {

class ApplicationiWireFrame final : public IApplicationiWireFrame {
public:
    using Interfaces = Platform::InterfaceList<IApplicationiWireFrame>;

    struct Collaborators {
        std::shared_ptr<SceneTransitioner> sceneTransitoner;
        std::shared_ptr<ISystemAlertPresenter> systemCanvas;
        std::shared_ptr<IAnalytics> analytics;
        // Loads the boot scene alone, replacing every loaded scene.
        std::function<void()> reloadBootScene;
        // Called once the player confirms in Exit; an empty function would throw
        // std::bad_function_call there.
        std::function<void()> quit;
        UrlTaskEnvironment urlTasks;
        // A view of the caller's characters, which must last through the constructor, where
        // QuillmoorLauncher copies them into a string.
        std::string_view platformName;
    };

    explicit ApplicationiWireFrame(Collaborators collaborators);

    void Restart() override;
    void TransiteToTitle() override;
    void ShowSystemAlert(const std::string& title, const std::string& message, std::function<void()> onOK,
                         bool enableEscape) override;
    void ShowSystemAlertConfirm(const std::string& title, const std::string& message,
                                std::function<void()> onOK) override;
    void ShowStackTrace(const std::string& title, const std::string& message, std::function<void()> onOK) override;
    void ShowAttention(std::function<void()> onOK) override;
    void Exit() override;
    void LaunchQuillmoor() override;

private:
    // Must stay above quillmoorLauncher, which is built from its members.
    Collaborators c_;
    // The last stack-trace alert; null before the first and after its OK.
    std::shared_ptr<IPresentedAlert> stackTraceViewController;
    QuillmoorLauncher quillmoorLauncher;
};

}  // namespace Velmora::Presentation
