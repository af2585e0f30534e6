#include "Velmora.Data/DataStore/SaveRecovery.h"

#include <filesystem>
#include <stdexcept>

#include "SFStorage/ActualFile.h"
#include "SFStorage/Errors.h"
#include "SFStorage/FileHandler.h"
#include "Velmora.Data/DataStore/SaveFileReader.h"

namespace Velmora::Data {
namespace {

// Anything at all at the path, a directory or a pipe included.
bool Present(const std::string& path) {
    std::error_code error;
    return std::filesystem::symlink_status(path, error).type() != std::filesystem::file_type::not_found;
}

}  // namespace

SaveRecovery::SaveRecovery(std::string savePath, std::string passCode, std::shared_ptr<SFStorage::IFile> file,
                           std::shared_ptr<const IMasterRepository> master, SaveBackups::Clock now)
    : savePath(std::move(savePath)),
      passCode(std::move(passCode)),
      file(file ? std::move(file) : std::make_shared<SFStorage::ActualFile>()),
      master(std::move(master)),
      now(std::move(now)) {}

std::vector<SaveBackup> SaveRecovery::Backups() const {
    const SaveFileReader reader(passCode, file);
    std::vector<SaveBackup> backups;
    for (const auto& entry : SaveBackups(savePath, file, now).List()) {
        SaveBackup backup{entry.name, entry.sequence, entry.writtenAt, std::nullopt};
        try {
            const auto tables = reader.ReadTables(entry.path);
            if (!tables) throw std::runtime_error("not found : " + entry.path);
            SaveFileReader::RequireCoherent(entry.path, *tables, master.get());
        } catch (const UnusableSaveError& error) {
            backup.Problem = error.Reason();
        } catch (const std::exception& error) {
            backup.Problem = error.what();
        }
        backups.push_back(std::move(backup));
    }
    return backups;
}

std::string SaveRecovery::KeptName(const std::string& path, const std::string& suffix) const {
    const std::string base = path + "." + suffix + "-" + CompactUtcStamp(now());
    std::string name = base;
    for (int n = 2; Present(name); ++n) name = base + "-" + std::to_string(n);
    return name;
}

RestoredSave SaveRecovery::Restore(const std::string& backupName) const {
    const auto backups = Backups();
    const SaveBackup* chosen = nullptr;
    for (const auto& backup : backups) {
        if (backupName.empty() ? backup.IsGood() : backup.Name == backupName) {
            chosen = &backup;
            break;
        }
    }
    const std::string folder = SaveBackups(savePath, file, now).Folder();
    if (!chosen) {
        throw std::runtime_error(backupName.empty() ? "no backup in " + folder + " can be used"
                                                    : "no backup named " + backupName + " in " + folder);
    }
    if (!chosen->IsGood())
        throw std::runtime_error("the backup " + backupName + " cannot be used: " + *chosen->Problem);
    const SFStorage::Bytes content = file->ReadAllBytes((std::filesystem::path(folder) / chosen->Name).string());

    // What is in the save's place now is kept, as damaged when the game would refuse it.
    bool damaged = false;
    try {
        const auto tables = SaveFileReader(passCode, file).ReadTables(savePath);
        if (tables) SaveFileReader::RequireCoherent(savePath, *tables, master.get());
    } catch (const UnusableSaveError&) {
        damaged = true;
    }
    const std::string suffix = damaged ? "damaged" : "replaced";

    SFStorage::FileHandler handler(savePath, file);
    RestoredSave restored{chosen->Name, {}};
    // The swap file of an interrupted write is what a read gives; as the save file it is
    // handled like one below.
    if (!Present(savePath) && Present(handler.SwapPath())) file->Move(handler.SwapPath(), savePath);
    if (Present(savePath)) {
        // A swap file beside a save file is left from a write that stopped just before its end;
        // it is the previous content, so it is kept too rather than overwritten.
        if (Present(handler.SwapPath())) {
            const std::string kept = KeptName(handler.SwapPath(), "kept");
            file->Move(handler.SwapPath(), kept);
            restored.Kept.push_back(std::filesystem::path(kept).filename().string());
        }
        file->WriteAllBytes(handler.SwapPath(), content);
        if (!handler.Test(handler.SwapPath(), content)) throw SFStorage::IOError("writing file is failed.");
        const std::string kept = KeptName(savePath, suffix);
        file->Move(savePath, kept);
        restored.Kept.push_back(std::filesystem::path(kept).filename().string());
    }
    handler.Write(content);
    return restored;
}

}  // namespace Velmora::Data
