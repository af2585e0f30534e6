/*
 * Passes the listing and restoring of save backups straight to a shared data store. It adds no
 * checks and keeps no state, so a failed restore surfaces just as the store reports it.
 */
#pragma once

#include <memory>

#include "Velmora.Data/DataStore/ISaveBackupDataStore.h"
#include "Velmora.Domain/Repositories/ISaveBackupRepository.h"

namespace Velmora::Data {

class SaveBackupRepository final : public ISaveBackupRepository {
public:
    explicit SaveBackupRepository(std::shared_ptr<ISaveBackupDataStore> store) : store(std::move(store)) {}

    std::vector<SaveBackup> GetBackups() override { return store->GetBackups(); }
    RestoredSave Restore(const std::string& backupName) override { return store->RestoreBackup(backupName); }

private:
    std::shared_ptr<ISaveBackupDataStore> store;
};

}  // namespace Velmora::Data
