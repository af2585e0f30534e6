/*
 * Runs the start-up steps through injected callbacks and records the outcome in the optional
 * report. Initialize has two guarded stages with the log subscription between them, and an
 * exception from either goes to Fail, which notes the cause and logs it for the error handler.
 * Inject has to come before Initialize, because the steps call the collaborators without checking
 * them.
 */
#include "Velmora.AppMain/Application/ApplicationDelegate.h"

#include "Foundation/Log/Log.h"
#include "Velmora.Presentation/Transitions/FadeTransition.h"

namespace Velmora::AppMain {

void ApplicationDelegate::Initialize() {
    std::exception_ptr early;
    try {
        c_.setTargetFrameRate(TargetFrameRate);
        c_.startAnalytics();
        const Language language = c_.language->GetLanguage();
        Foundation::Log::Debug("Language: {}", LanguageName(language));
        c_.setTextLanguage(LanguageName(language));
    } catch (...) {
        early = std::current_exception();
    }
    // The lambda holds its own share of the handler, keeping it alive as long as the subscription
    // needs it.
    logMessages_ = Foundation::Log::MessageReceived().Subscribe(
        [handler = c_.errorHandler](const Foundation::LogMessage& message) { handler->OnLogMessage(message); });
    if (early) {
        Fail(early);
        return;
    }
    try {
        c_.setDefaultModalWindow(std::string(ModalWindowTemplate));
        c_.installAssetSource(*c_.assetSource);
        c_.loadMasterData(c_.language->GetLanguage());
        const std::vector<std::string> scenes = c_.loadedScenes();
        // With the boot scene alone the title follows; with a second scene loaded, the last one is
        // entered, and its session is created beforehand.
        if (scenes.size() == 1) {
            c_.wireFrame->TransiteToTitle();
        } else {
            c_.sessionUseCase->CreateSession();
            c_.transitioner->Transition<Presentation::FadeTransition>(scenes.back(), false);
        }
    } catch (...) {
        Fail(std::current_exception());
        return;
    }
    if (c_.report != nullptr) {
        // The report outlives restarts, so a failure left by an earlier run is cleared.
        c_.report->failure.reset();
        ++c_.report->completed;
    }
}

void ApplicationDelegate::Dispose() {
    logMessages_.Dispose();
    if (c_.forgetGlobals) c_.forgetGlobals();
}

void ApplicationDelegate::Fail(const std::exception_ptr& error) {
    if (c_.report != nullptr) {
        try {
            // Rethrowing is how the stored exception's message is reached.
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            c_.report->failure = e.what();
        } catch (...) {
            c_.report->failure = "an unknown error";
        }
    }
    // The handler listens now: this is where the player's alert comes from.
    Foundation::Log::Exception(error);
}

}  // namespace Velmora::AppMain
