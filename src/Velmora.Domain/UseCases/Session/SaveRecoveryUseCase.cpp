#include "Velmora.Domain/UseCases/Session/SaveRecoveryUseCase.h"

#include <stdexcept>

namespace Velmora {

std::optional<SaveBackup> SaveRecoveryUseCase::NewestGoodBackup() {
    for (auto& backup : backups->GetBackups()) {
        if (backup.IsGood()) return backup;
    }
    return std::nullopt;
}

RestoredSave SaveRecoveryUseCase::RestoreNewestGoodBackup() {
    const auto backup = NewestGoodBackup();
    if (!backup) throw std::runtime_error("no backup of the save can be used");
    // By name, so that what is restored is the backup that was offered.
    return backups->Restore(backup->Name);
}

}  // namespace Velmora
