/*
 * Sorts logged exceptions by kind and shows the matching alert through the wire frame. The
 * specific kinds are tested first and return early, so the general error alert is what remains for
 * everything else. An unusable save takes its own path, which looks for a backup and chooses
 * between an offer to restore and a plain alert. Both save alerts and the general one share the
 * same restart callback.
 */
#include "Velmora.AppMain/Application/ErrorHandler.h"

#include <string_view>

#include "Velmora.Presentation/Assets/LocalizeHelper.h"

namespace Velmora::AppMain {

namespace {

using Presentation::LocalizeHelper;

// The log's stack trace of an exception starts with its type's name.
bool IsOfType(const Foundation::LogMessage& message, std::string_view type) {
    // The type must be the whole first word: "A::B" matches "A::B at x" but not "A::BC". The size
    // test comes first, so the index stays in range.
    return message.stackTrace.starts_with(type) &&
           (message.stackTrace.size() == type.size() || message.stackTrace[type.size()] == ' ');
}

}  // namespace

std::function<void()> ErrorHandler::Restart() const {
    // Weak: the alert that holds it lives in the presenter that the wire frame holds.
    return [weak = std::weak_ptr<Presentation::IApplicationiWireFrame>(wireFrame)] {
        if (auto alive = weak.lock()) alive->Restart();
    };
}

void ErrorHandler::OnLogMessage(const Foundation::LogMessage& message) {
    if (message.type != Foundation::LogType::Exception) return;
    // Either the message text or the exception's type is enough to match.
    if (message.text.starts_with("NotImplementedException") || IsOfType(message, "UIKit::NotImplementedError")) {
        wireFrame->ShowSystemAlert("Not Implemented", "Coming Soon!", {}, true);
        return;
    }
    if (IsOfType(message, "Velmora::UnusableSaveError")) {
        OnUnusableSave(message.text);
        return;
    }
    wireFrame->ShowSystemAlert(LocalizeHelper::Get("common_error_title"), LocalizeHelper::Get("common_error_body"),
                               Restart(), false);
}

void ErrorHandler::OnUnusableSave(const std::string& what) {
    auto restart = Restart();
    // Asking for the backups must not take the alert down with it.
    std::optional<SaveBackup> backup;
    try {
        // Without a recovery use case the backup stays empty and the plain alert below is shown,
        // as it is when the lookup throws.
        if (saveRecovery) backup = saveRecovery->NewestGoodBackup();
    } catch (const std::exception& error) {
        Foundation::Log::Error("the save's backups cannot be listed: {}", error.what());
    }
    if (backup) {
        wireFrame->ShowSystemAlertConfirm(LocalizeHelper::Get("save_unusable_title"),
                                          LocalizeHelper::Format("save_restore_body", what, backup->WrittenAt),
                                          [recovery = std::weak_ptr<ISaveRecoveryUseCase>(saveRecovery), restart] {
                                              // The restore runs before the restart, so that the
                                              // new run finds the restored save. If the use case
                                              // is already gone, the game still restarts.
                                              if (auto alive = recovery.lock()) alive->RestoreNewestGoodBackup();
                                              restart();
                                          });
        return;
    }
    wireFrame->ShowSystemAlert(LocalizeHelper::Get("save_unusable_title"),
                               LocalizeHelper::Format("save_unusable_body", what), restart, false);
}

}  // namespace Velmora::AppMain
