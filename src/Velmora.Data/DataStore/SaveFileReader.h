#pragma once

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "Velmora.Data/DataStore/Tables.h"
#include "Velmora.Domain/Repositories/IMasterRepository.h"
#include "Velmora.Domain/Repositories/UnusableSaveError.h"

namespace SFStorage {
class IFile;
}  // namespace SFStorage

namespace Velmora::Data {

// Reads a save file the way the game opens it (through the secure storage, so an interrupted
// write's swap file counts) and turns every way that can fail into an UnusableSaveError that
// names the file, keeps the failure's own text and says what to do. Shared by the store, its
// backups and the save tool, so that all of them refuse a file in the same words.
class SaveFileReader {
public:
    // What a player can do about a save that cannot be used.
    static constexpr const char* Advice =
        "It was left as it is: run \"velmora-save restore\" to go back to the newest good backup (this file is "
        "kept under a new name), or move it away to start a new game.";

    // A null file means the real file system.
    SaveFileReader(std::string passCode, std::shared_ptr<SFStorage::IFile> file);

    // The decrypted JSON, of any shape; nothing when neither the file nor its swap file is there.
    std::optional<nlohmann::ordered_json> ReadJson(const std::string& path) const;
    // The tables, of the right shape; nothing when neither the file nor its swap file is there.
    std::optional<Tables> ReadTables(const std::string& path) const;
    // Throws UnusableSaveError for tables that do not hold together (FindIncoherence).
    static void RequireCoherent(const std::string& path, const Tables& tables, const IMasterRepository* master);

private:
    template <class T>
    std::optional<T> Read(const std::string& path) const;

    std::string passCode;
    std::shared_ptr<SFStorage::IFile> file;
};

}  // namespace Velmora::Data
