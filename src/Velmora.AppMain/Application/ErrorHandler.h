#pragma once

#include <functional>
#include <memory>

#include "Foundation/Log/Log.h"
#include "Velmora.Domain/UseCases/Session/ISaveRecoveryUseCase.h"
#include "Velmora.Presentation/Shell/IApplicationiWireFrame.h"

namespace Velmora::AppMain {

// Hears every line of the engine's log and answers each exception with an alert: "Coming
// Soon!" for a feature not built yet, and otherwise the error alert, which the back key cannot
// close and whose OK restarts the game. A save that cannot be used gets an alert that says so
// and that the file is kept; when a good backup exists the player is offered it first.
class ErrorHandler {
public:
    ErrorHandler(std::shared_ptr<Presentation::IApplicationiWireFrame> wireFrame,
                 std::shared_ptr<ISaveRecoveryUseCase> saveRecovery)
        : wireFrame(std::move(wireFrame)), saveRecovery(std::move(saveRecovery)) {}

    void OnLogMessage(const Foundation::LogMessage& message);

private:
    void OnUnusableSave(const std::string& what);
    std::function<void()> Restart() const;

    std::shared_ptr<Presentation::IApplicationiWireFrame> wireFrame;
    std::shared_ptr<ISaveRecoveryUseCase> saveRecovery;
};

}  // namespace Velmora::AppMain
