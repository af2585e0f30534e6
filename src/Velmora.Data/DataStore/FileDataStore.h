#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Velmora.Data/DataStore/ICharacterDataStore.h"
#include "Velmora.Data/DataStore/ISaveBackupDataStore.h"
#include "Velmora.Data/DataStore/ISessionDataStore.h"
#include "Velmora.Data/DataStore/IStageDataStore.h"
#include "Velmora.Data/DataStore/IUserDataStore.h"
#include "Velmora.Data/DataStore/SaveFilePassCode.h"
#include "Velmora.Data/DataStore/Tables.h"
#include "Velmora.Domain/Repositories/IMasterRepository.h"
#include "Velmora.Domain/Repositories/ITransaction.h"

namespace SFStorage {
class IFile;
class SecureFileStorage;
}  // namespace SFStorage

namespace Velmora::Data {

// All of the player's progress: six tables in memory, kept in one encrypted file that is
// rewritten whole after every change (or once at the end of a transaction). One instance
// serves the whole application.
//
// Every save that is written and read back becomes the newest of three backups beside the file
// (SaveBackups); a backup that cannot be made is logged and never fails the save. A save that
// cannot be used is refused with UnusableSaveError naming the file; the store then offers its
// backups and puts one back in place of the save (SaveRecovery).
class FileDataStore final : public ISessionDataStore,
                            public IUserDataStore,
                            public ICharacterDataStore,
                            public IStageDataStore,
                            public ISaveBackupDataStore,
                            public ITransaction {
public:
    static constexpr std::string_view DatabaseName = "storage.bin";

    // directory is the persistent data directory (created private on Connect). file replaces
    // the file system under the secure storage; tests use it to count and break writes.
    explicit FileDataStore(std::filesystem::path directory, std::string passCode = std::string(DefaultSaveFilePassCode),
                           std::shared_ptr<SFStorage::IFile> file = nullptr);
    ~FileDataStore() override;
    FileDataStore(const FileDataStore&) = delete;
    FileDataStore& operator=(const FileDataStore&) = delete;

    std::string DBPath() const;
    const std::string& PassCode() const { return passCode; }
    bool IsConnected() const { return tables != nullptr; }
    bool IsTransaction() const { return isTransaction; }
    Tables& GetRawTables();
    // Master data that the save's references are checked against, on opening and for the
    // backups (FindIncoherence). Without it only the save itself is checked.
    void UseMasterData(std::shared_ptr<const IMasterRepository> masterData) { master = std::move(masterData); }

    ITransaction& GetTransaction() override { return *this; }
    void Do(const std::function<void()>& statement) override;

    void Connect() override;
    void CheckCoherence() override;
    void CreateAndMigrateTables() override {}
    void CreateMigration(std::shared_ptr<MigrationData> migration) override;
    const std::vector<std::shared_ptr<MigrationData>>& GetMigrations() override;
    void Destroy() override;
    void Disconnect() override;
    void Dispose() override { Disconnect(); }

    const std::vector<std::shared_ptr<UserData>>& GetUsers() override;
    void CreateUser(std::shared_ptr<UserData> user) override;
    void UpdateUser(std::shared_ptr<UserData> user) override;

    void CreateCharacter(std::shared_ptr<CharacterData> character) override;
    void CreateCharacterVariant(std::shared_ptr<CharacterVariantData> variant) override;
    void UpdateCharacter(std::shared_ptr<CharacterData> character) override;
    const std::vector<std::shared_ptr<CharacterData>>& GetCharacters() override;
    const std::vector<std::shared_ptr<CharacterVariantData>>& GetCharacterVariants() override;
    void DeleteAllCharacterVariant() override;

    void CreateMusicStage(std::shared_ptr<MusicStageData> stage) override;
    void CreateMusicStageVariant(std::shared_ptr<MusicStageVariantData> variant) override;
    void UpdateMusicStageVariant(std::shared_ptr<MusicStageVariantData> variant) override;
    const std::vector<std::shared_ptr<MusicStageData>>& GetMusicStages() override;
    const std::vector<std::shared_ptr<MusicStageVariantData>>& GetMusicStageVariants() override;

    std::vector<SaveBackup> GetBackups() override;
    RestoredSave RestoreBackup(const std::string& backupName) override;

private:
    template <class Record>
    void Insert(std::vector<std::shared_ptr<Record>>& table, std::shared_ptr<Record> record);
    template <class Record>
    void Update(std::vector<std::shared_ptr<Record>>& table, std::shared_ptr<Record> record);
    Tables& ConnectedTables();
    std::unique_ptr<SFStorage::SecureFileStorage> OpenStorage() const;
    void SaveUnlessInTransaction();
    void Save();
    void KeepBackup();

    std::filesystem::path directory;
    std::string passCode;
    std::shared_ptr<SFStorage::IFile> file;
    std::shared_ptr<const IMasterRepository> master;
    std::unique_ptr<SFStorage::SecureFileStorage> storage;
    std::unique_ptr<Tables> tables;
    bool isTransaction = false;
};

}  // namespace Velmora::Data
