#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "Foundation/Reactive/Subscription.h"
#include "Platform/Scene/Component.h"
#include "Velmora.AppMain/Application/ErrorHandler.h"
#include "Velmora.AppMain/Application/StartupReport.h"
#include "Velmora.Domain/Entities/Language.h"
#include "Velmora.Domain/UseCases/Language/ILanguageUseCase.h"
#include "Velmora.Domain/UseCases/Session/ISessionUseCase.h"
#include "Velmora.Presentation/Shell/IApplicationiWireFrame.h"
#include "Velmora.Presentation/Transitions/SceneTransitioner.h"

namespace UIKit {
class IAssetSource;
}  // namespace UIKit

namespace Velmora::AppMain {

// The boot scene's component that starts the game once the boot scene's scope is built:
//   1. 60 frames a second            5. the UI framework's default modal window
//   2. the analytics service         6. the UI framework's asset source
//   3. the stored text language      7. master data in that language
//   4. the error handler on the log  8. "Title" (or, when a scene was opened beside the boot
//                                       scene, that scene with the session open)
// A step that fails stops the rest and ends in the error alert, whose OK restarts. A failure
// in steps 1 to 3 happens before the handler listens; it is told again once it does, so the
// player sees the alert rather than a black screen.
class ApplicationDelegate : public Platform::Reflected<ApplicationDelegate, Platform::Component> {
public:
    static constexpr std::string_view TypeName = "ApplicationDelegate";
    static constexpr int TargetFrameRate = 60;
    static constexpr std::string_view ModalWindowTemplate = "QMModalItemHostingWindow";

    struct Collaborators {
        std::shared_ptr<Presentation::IApplicationiWireFrame> wireFrame;
        std::shared_ptr<Presentation::SceneTransitioner> transitioner;
        std::shared_ptr<ISessionUseCase> sessionUseCase;
        std::shared_ptr<ErrorHandler> errorHandler;
        UIKit::IAssetSource* assetSource = nullptr;
        std::function<void(Language)> loadMasterData;
        std::shared_ptr<ILanguageUseCase> language;
        // The engine's side of the steps.
        std::function<void(int)> setTargetFrameRate;
        std::function<void()> startAnalytics;
        std::function<void(std::string_view)> setTextLanguage;
        std::function<void(std::string)> setDefaultModalWindow;
        std::function<void(UIKit::IAssetSource&)> installAssetSource;
        // The asset source and the text table go with the application scope: the UI framework
        // and the localised texts forget them when the delegate is disposed.
        std::function<void()> forgetGlobals;
        // The names of the loaded scenes, in load order (the boot scene first).
        std::function<std::vector<std::string>()> loadedScenes;
        StartupReport* report = nullptr;
    };

    void Inject(Collaborators collaborators) { c_ = std::move(collaborators); }
    void Initialize();
    void Dispose();

protected:
    void OnDestroy() override { Dispose(); }

private:
    void Fail(const std::exception_ptr& error);

    Collaborators c_;
    Foundation::Subscription logMessages_;
};

}  // namespace Velmora::AppMain
