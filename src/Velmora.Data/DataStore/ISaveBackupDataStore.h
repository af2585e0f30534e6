#pragma once

#include <string>
#include <vector>

#include "Velmora.Domain/Repositories/ISaveBackupRepository.h"

namespace Velmora::Data {

// The backups kept beside the save file (SaveBackups) and going back to one (SaveRecovery).
class ISaveBackupDataStore {
public:
    virtual ~ISaveBackupDataStore() = default;
    virtual std::vector<SaveBackup> GetBackups() = 0;
    // Disconnects first: tables held in memory must not overwrite the restored save.
    virtual RestoredSave RestoreBackup(const std::string& backupName) = 0;
};

}  // namespace Velmora::Data
