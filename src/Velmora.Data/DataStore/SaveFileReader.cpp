#include "Velmora.Data/DataStore/SaveFileReader.h"

#include <exception>

#include "SFStorage/ActualFile.h"
#include "SFStorage/Errors.h"
#include "SFStorage/FileHandlerFactory.h"
#include "SFStorage/SecureFileStorage.h"
#include "Velmora.Data/DataStore/SaveCoherence.h"

namespace Velmora::Data {

SaveFileReader::SaveFileReader(std::string passCode, std::shared_ptr<SFStorage::IFile> file)
    : passCode(std::move(passCode)), file(file ? std::move(file) : std::make_shared<SFStorage::ActualFile>()) {}

template <class T>
std::optional<T> SaveFileReader::Read(const std::string& path) const {
    SFStorage::SecureFileStorage storage(path, passCode, nullptr, nullptr,
                                         std::make_unique<SFStorage::FileHandlerFactory>(file));
    try {
        return storage.Get<T>();
    } catch (const SFStorage::FileNotFoundError&) {
        return std::nullopt;
    } catch (const std::exception& error) {
        // Whatever refused the file (the file system, the cipher, the JSON reader, the tables'
        // shape) keeps its own words; the file and what to do come beside them.
        throw UnusableSaveError(path, error.what(), Advice);
    }
}

std::optional<nlohmann::ordered_json> SaveFileReader::ReadJson(const std::string& path) const {
    return Read<nlohmann::ordered_json>(path);
}

std::optional<Tables> SaveFileReader::ReadTables(const std::string& path) const {
    return Read<Tables>(path);
}

void SaveFileReader::RequireCoherent(const std::string& path, const Tables& tables, const IMasterRepository* master) {
    if (auto problem = FindIncoherence(tables, master)) throw UnusableSaveError(path, *problem, Advice);
}

}  // namespace Velmora::Data
