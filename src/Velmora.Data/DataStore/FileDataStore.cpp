/*
 * Works on tables held in memory and writes them to the save file as a whole. Connect loads them,
 * the Get methods hand out the live vectors, and the Create and Update methods go through Insert
 * and Update, which check the record, change the vector and then save. Do holds those saves back
 * until its outermost statement has returned, through a flag that SaveUnlessInTransaction reads.
 * storage and tables are set and dropped together, and a non-null tables is what counts as
 * connected. Destroy and the backup methods work from the path, so they need no connection.
 */
#include "Velmora.Data/DataStore/FileDataStore.h"

#include "Foundation/Log/Log.h"

#include <fmt/format.h>
#include <algorithm>
#include <limits>
#include <stdexcept>

#include "Platform/Services/AppPaths.h"
#include "SFStorage/ActualFile.h"
#include "SFStorage/FileHandlerFactory.h"
#include "SFStorage/SecureFileStorage.h"
#include "Velmora.Data/DataStore/SaveBackups.h"
#include "Velmora.Data/DataStore/SaveFileReader.h"
#include "Velmora.Data/DataStore/SaveRecovery.h"

namespace Velmora::Data {
namespace {

// Gives one more than the largest id, so gaps are not filled: ids 1, 2 and 7 give 8. An empty
// table gives 1, and so does one with only negative ids, because the search starts at 0. That
// keeps 0 free to mean "no id yet" in Insert.
template <class Record>
std::int32_t NextId(const std::vector<std::shared_ptr<Record>>& table) {
    std::int32_t largest = 0;
    for (const auto& record : table) largest = std::max(largest, record->Id());
    if (table.empty()) return 1;
    // Adding 1 to the largest int32 would be signed overflow, which is undefined, so a full range
    // is refused first.
    if (largest == std::numeric_limits<std::int32_t>::max()) throw std::overflow_error("no free id left in the table");
    return largest + 1;
}

template <class Record>
void SortById(std::vector<std::shared_ptr<Record>>& table) {
    std::stable_sort(table.begin(), table.end(), [](const auto& a, const auto& b) { return a->Id() < b->Id(); });
}

template <class Record>
void RequireRecord(const std::shared_ptr<Record>& record) {
    if (!record) throw std::invalid_argument("record is null.");
}

}  // namespace

// A null file is replaced by the real file system here, so the other methods can pass the member
// on without checking it.
FileDataStore::FileDataStore(std::filesystem::path directory, std::string passCode,
                             std::shared_ptr<SFStorage::IFile> file)
    : directory(std::move(directory)),
      passCode(std::move(passCode)),
      file(file ? std::move(file) : std::make_shared<SFStorage::ActualFile>()) {}

// Defined here because the header only forward-declares SecureFileStorage, and unique_ptr needs
// the complete type to delete it.
FileDataStore::~FileDataStore() = default;

std::string FileDataStore::DBPath() const {
    return fmt::format("{0}/{1}", directory.string(), DatabaseName);
}

std::unique_ptr<SFStorage::SecureFileStorage> FileDataStore::OpenStorage() const {
    return std::make_unique<SFStorage::SecureFileStorage>(DBPath(), passCode, nullptr, nullptr,
                                                          std::make_unique<SFStorage::FileHandlerFactory>(file));
}

Tables& FileDataStore::ConnectedTables() {
    if (!tables) throw std::logic_error("the data store is not connected");
    return *tables;
}

// Changes made through this reference bypass Insert and Update: there is no id check, no sorting
// and no save until something else triggers one.
Tables& FileDataStore::GetRawTables() {
    return ConnectedTables();
}

// Both members are dropped first and set again only after the read has succeeded, so a read that
// throws leaves the store disconnected instead of holding the earlier tables. When the reader
// returns no tables, the store starts with empty ones. Coherence is not checked here; that is the
// separate CheckCoherence call.
void FileDataStore::Connect() {
    storage.reset();
    tables.reset();
    Platform::EnsurePrivateDirectory(directory);
    auto opened = OpenStorage();
    // Read through the storage, so that after a write that stopped between parking the old file
    // and moving the new one in, the swap file is read: an empty start would overwrite it.
    auto loaded = SaveFileReader(passCode, file).ReadTables(DBPath());
    storage = std::move(opened);
    tables = std::make_unique<Tables>(loaded ? std::move(*loaded) : Tables());
}

void FileDataStore::CheckCoherence() {
    SaveFileReader::RequireCoherent(DBPath(), ConnectedTables(), master.get());
}

void FileDataStore::Disconnect() {
    storage.reset();
    tables.reset();
}

void FileDataStore::Destroy() {
    // Deleting needs no readable file: a damaged save must still be removable.
    storage.reset();
    tables.reset();
    OpenStorage()->Delete();
}

void FileDataStore::Do(const std::function<void()>& statement) {
    if (isTransaction) {
        // A nested statement joins the open transaction; the outer one writes.
        statement();
        return;
    }
    // Called only for its exception: a disconnected store is refused before the statement runs and
    // before the flag is set.
    ConnectedTables();
    isTransaction = true;
    try {
        statement();
        Save();
    } catch (...) {
        // The flag must be cleared on this path too, or later changes would count as nested and
        // would no longer be saved.
        isTransaction = false;
        throw;
    }
    isTransaction = false;
}

// The order matters: the backup is copied from the file on disk, so Put has to finish first. If
// Put throws, no backup is attempted.
void FileDataStore::Save() {
    const Tables& current = ConnectedTables();
    Foundation::Log::Debug("write data to local storage.");
    storage->Put(current);
    KeepBackup();
}

void FileDataStore::KeepBackup() {
    // The save is written; a backup that cannot be made costs only the backup.
    try {
        SaveBackups(DBPath(), file).Add();
    } catch (const std::exception& error) {
        Foundation::Log::Warning("cannot keep a backup of {}: {}", DBPath(), error.what());
    }
}

std::vector<SaveBackup> FileDataStore::GetBackups() {
    return SaveRecovery(DBPath(), passCode, file, master).Backups();
}

// The store stays disconnected afterwards, so Connect must be called again before the restored
// tables can be used.
RestoredSave FileDataStore::RestoreBackup(const std::string& backupName) {
    Disconnect();
    return SaveRecovery(DBPath(), passCode, file, master).Restore(backupName);
}

void FileDataStore::SaveUnlessInTransaction() {
    if (!isTransaction) Save();
}

// Every check comes before the first change, so a refused record leaves both the table and its own
// id as they were. With ids 1, 2 and 5 held, a record with id 0 becomes 6, one with id 3 is sorted
// in between 2 and 5, and one with id 5 throws.
template <class Record>
void FileDataStore::Insert(std::vector<std::shared_ptr<Record>>& table, std::shared_ptr<Record> record) {
    RequireRecord(record);
    std::int32_t id = record->Id() != 0 ? record->Id() : NextId(table);
    if (std::any_of(table.begin(), table.end(), [id](const auto& held) { return held->Id() == id; })) {
        throw std::runtime_error("Duplicate Entry");
    }
    record->SetId(id);
    table.push_back(std::move(record));
    SortById(table);
    SaveUnlessInTransaction();
}

// Replaces the held record that has the same id, whether the caller passes that same object after
// changing it or a different one. The new entry is appended and sorted back to its place, so
// iterators into the list do not survive the call.
template <class Record>
void FileDataStore::Update(std::vector<std::shared_ptr<Record>>& table, std::shared_ptr<Record> record) {
    RequireRecord(record);
    auto found = std::find_if(table.begin(), table.end(), [&](const auto& held) { return held->Id() == record->Id(); });
    if (found == table.end()) throw std::runtime_error("Key Not Exists");
    // When the caller passes the held object itself, the record parameter keeps it alive while the
    // table's pointer is erased.
    table.erase(found);
    table.push_back(std::move(record));
    SortById(table);
    SaveUnlessInTransaction();
}

void FileDataStore::CreateMigration(std::shared_ptr<MigrationData> migration) {
    Insert(ConnectedTables().migrations, std::move(migration));
}

const std::vector<std::shared_ptr<MigrationData>>& FileDataStore::GetMigrations() {
    return ConnectedTables().migrations;
}

const std::vector<std::shared_ptr<UserData>>& FileDataStore::GetUsers() {
    return ConnectedTables().users;
}

void FileDataStore::CreateUser(std::shared_ptr<UserData> user) {
    Insert(ConnectedTables().users, std::move(user));
}

void FileDataStore::UpdateUser(std::shared_ptr<UserData> user) {
    Update(ConnectedTables().users, std::move(user));
}

void FileDataStore::CreateCharacter(std::shared_ptr<CharacterData> character) {
    Insert(ConnectedTables().characters, std::move(character));
}

void FileDataStore::CreateCharacterVariant(std::shared_ptr<CharacterVariantData> variant) {
    Insert(ConnectedTables().characterVariants, std::move(variant));
}

void FileDataStore::UpdateCharacter(std::shared_ptr<CharacterData> character) {
    Update(ConnectedTables().characters, std::move(character));
}

const std::vector<std::shared_ptr<CharacterData>>& FileDataStore::GetCharacters() {
    return ConnectedTables().characters;
}

const std::vector<std::shared_ptr<CharacterVariantData>>& FileDataStore::GetCharacterVariants() {
    return ConnectedTables().characterVariants;
}

// Saves even when the table was already empty. Inside a transaction the write waits for the outer
// Do.
void FileDataStore::DeleteAllCharacterVariant() {
    ConnectedTables().characterVariants.clear();
    SaveUnlessInTransaction();
}

void FileDataStore::CreateMusicStage(std::shared_ptr<MusicStageData> stage) {
    Insert(ConnectedTables().musicStages, std::move(stage));
}

void FileDataStore::CreateMusicStageVariant(std::shared_ptr<MusicStageVariantData> variant) {
    Insert(ConnectedTables().musicStageVariants, std::move(variant));
}

void FileDataStore::UpdateMusicStageVariant(std::shared_ptr<MusicStageVariantData> variant) {
    Update(ConnectedTables().musicStageVariants, std::move(variant));
}

const std::vector<std::shared_ptr<MusicStageData>>& FileDataStore::GetMusicStages() {
    return ConnectedTables().musicStages;
}

const std::vector<std::shared_ptr<MusicStageVariantData>>& FileDataStore::GetMusicStageVariants() {
    return ConnectedTables().musicStageVariants;
}

}  // namespace Velmora::Data
