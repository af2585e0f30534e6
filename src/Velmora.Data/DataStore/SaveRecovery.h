#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Velmora.Data/DataStore/SaveBackups.h"
#include "Velmora.Domain/Repositories/IMasterRepository.h"
#include "Velmora.Domain/Repositories/ISaveBackupRepository.h"

namespace SFStorage {
class IFile;
}  // namespace SFStorage

namespace Velmora::Data {

// The backups of one save, each read and checked as the save is when opened, and putting one of
// them in its place. What was in its place is kept under a new name beside it,
// "storage.bin.damaged-20260102T101112Z" when it could not be used, "...replaced-..." when it
// could; nothing is deleted. At every moment of a restore a complete save can be read: the
// backup is first parked as the swap file, which a read falls back to once the old file has
// been renamed, and then written in by the storage's own protocol.
class SaveRecovery {
public:
    // Null master data checks the saves by themselves only; a null file means the real file system.
    SaveRecovery(std::string savePath, std::string passCode, std::shared_ptr<SFStorage::IFile> file,
                 std::shared_ptr<const IMasterRepository> master,
                 SaveBackups::Clock now = std::chrono::system_clock::now);

    // Newest first.
    std::vector<SaveBackup> Backups() const;
    // The named backup, or the newest good one when the name is empty. Throws, changing
    // nothing, when it cannot be used or there is none.
    RestoredSave Restore(const std::string& backupName) const;

private:
    std::string KeptName(const std::string& path, const std::string& suffix) const;

    std::string savePath;
    std::string passCode;
    std::shared_ptr<SFStorage::IFile> file;
    std::shared_ptr<const IMasterRepository> master;
    SaveBackups::Clock now;
};

}  // namespace Velmora::Data
