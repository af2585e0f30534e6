#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Velmora {

// One of the last saves the game wrote and read back, kept beside the save.
struct SaveBackup {
    std::string Name;       // its file name in the backups folder
    std::int64_t Sequence;  // larger is newer
    std::string WrittenAt;  // UTC, "2026-01-02T10:11:12Z"
    // Why it cannot be used (it does not read, or does not hold together); empty when it can.
    std::optional<std::string> Problem;

    bool IsGood() const { return !Problem.has_value(); }
};

// What a restore did: which backup is the save now, and the new names of the files that were in
// its place (nothing is deleted).
struct RestoredSave {
    std::string Backup;
    std::vector<std::string> Kept;
};

class ISaveBackupRepository {
public:
    virtual ~ISaveBackupRepository() = default;
    // Newest first, each read and checked as the save would be when opened.
    virtual std::vector<SaveBackup> GetBackups() = 0;
    // Puts the named backup (empty: the newest good one) in place of the save and closes the
    // open session, so that nothing held in memory overwrites it. Throws, changing nothing, when
    // that backup cannot be used or none is good.
    virtual RestoredSave Restore(const std::string& backupName) = 0;
};

}  // namespace Velmora
