/*
 * Chooses a backup of the save and has the repository restore it by name.
 */
#pragma once

#include <memory>

#include "Velmora.Domain/Repositories/ISaveBackupRepository.h"
#include "Velmora.Domain/UseCases/Session/ISaveRecoveryUseCase.h"

namespace Velmora {

class SaveRecoveryUseCase final : public ISaveRecoveryUseCase {
public:
    explicit SaveRecoveryUseCase(std::shared_ptr<ISaveBackupRepository> backups) : backups(std::move(backups)) {}

    // Returns the first good entry, so "newest" holds only while the repository lists backups
    // newest first.
    std::optional<SaveBackup> NewestGoodBackup() override;
    RestoredSave RestoreNewestGoodBackup() override;

private:
    std::shared_ptr<ISaveBackupRepository> backups;
};

}  // namespace Velmora
