#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <set>
#include <string>

#include "SFStorage/ActualFile.h"
#include "SFStorage/AesEncrypter.h"
#include "Velmora.Data/DataStore/FileDataStore.h"
#include "Velmora.Data/DataStore/SaveBackups.h"
#include "Velmora.Data/DataStore/SaveRecovery.h"
#include "Velmora.Domain/Repositories/UnusableSaveError.h"
#include "support/LogCapture.h"
#include "support/ScratchDirectory.h"

// The backups kept beside the save, and going back to one when the save cannot be used.
namespace Velmora::Data {
namespace {

using Velmora::Testing::ScratchDirectory;

using SFStorage::Bytes;

std::string ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& error) {
        return error.what();
    }
    return "no error";
}

class SaveBackupsTest : public testing::Test {
protected:
    ScratchDirectory scratch;
    std::filesystem::path directory = scratch.Path() / "velmora";
    FileDataStore store{directory};

    std::string Backups() const { return (directory / "backups").string(); }
    Bytes Read(const std::string& path) const { return SFStorage::ActualFile().ReadAllBytes(path); }
    std::string Plaintext(const std::string& path) const {
        const auto bytes = SFStorage::AesEncrypter().Decrypt(Read(path), store.PassCode());
        return std::string(bytes.begin(), bytes.end());
    }

    // One save of a small coherent game whose player has selected the given variant.
    void Save(std::int32_t selected) {
        if (!store.IsConnected()) store.Connect();
        store.Do([&] {
            if (store.GetUsers().empty()) {
                store.CreateMigration(std::make_shared<MigrationData>(1));
                auto user = std::make_shared<UserData>();
                user->SetId(1);
                store.CreateUser(user);
            }
            store.GetUsers()[0]->SetSelectedCharacterVariantId(selected);
            store.UpdateUser(store.GetUsers()[0]);
        });
    }
    std::int32_t SelectedAfterOpening() {
        FileDataStore reopened(directory);
        reopened.Connect();
        reopened.CheckCoherence();
        return reopened.GetUsers().at(0)->SelectedCharacterVariantId();
    }
    void Damage(const std::string& path) {
        auto bytes = Read(path);
        bytes[20] ^= 0x01;  // a bit of the IV: the first characters of the JSON change
        SFStorage::ActualFile().WriteAllBytes(path, bytes);
    }
    std::set<std::string> Names(const std::filesystem::path& folder) const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename());
        return names;
    }
};

TEST_F(SaveBackupsTest, EverySaveBecomesTheNewestOfThreeBackups) {
    std::filesystem::create_directories(Backups());
    SFStorage::ActualFile().WriteAllBytes(Backups() + "/notes.txt", SFStorage::ToBytes("the player's own"));
    for (std::int32_t n = 1; n <= 5; ++n) {
        Save(n);
        const auto newest = SaveBackups(store.DBPath(), nullptr).List().front();
        EXPECT_EQ(newest.sequence, n);
        EXPECT_EQ(Read(newest.path), Read(store.DBPath())) << "save " << n;
    }
    const auto kept = SaveBackups(store.DBPath(), nullptr).List();
    ASSERT_EQ(kept.size(), 3u);
    for (std::size_t i = 0; i < kept.size(); ++i) {
        const int n = 5 - static_cast<int>(i);
        EXPECT_EQ(kept[i].sequence, n);
        EXPECT_EQ(kept[i].name.rfind("storage-00000" + std::to_string(n) + "-", 0), 0u) << kept[i].name;
        EXPECT_NE(Plaintext(kept[i].path).find("\"SelectedCharacterVariantId\":" + std::to_string(n)),
                  std::string::npos);
        EXPECT_EQ(kept[i].writtenAt.size(), 20u) << kept[i].writtenAt;
    }
    EXPECT_EQ(Names(Backups()).size(), 4u);  // three backups and the player's own file
    EXPECT_EQ(Names(directory), (std::set<std::string>{"backups", "storage.bin"}));

    const auto backups = store.GetBackups();
    ASSERT_EQ(backups.size(), 3u);
    for (const auto& backup : backups) EXPECT_TRUE(backup.IsGood()) << backup.Name << ": " << *backup.Problem;
}

TEST_F(SaveBackupsTest, ABackupThatCannotBeMadeNeverFailsTheSave) {
    std::filesystem::create_directories(directory);
    SFStorage::ActualFile().WriteAllBytes(Backups(), SFStorage::ToBytes("a file, not a folder"));
    Testing::LogCapture log;
    Save(7);
    EXPECT_EQ(SelectedAfterOpening(), 7);
    EXPECT_EQ(log.CountContaining("cannot keep a backup of " + store.DBPath()), 1);
    EXPECT_TRUE(store.GetBackups().empty());
}

// The save damaged on the disk, the newest backup too: the newest good one comes back, and the
// damaged save stays under a new name; nothing is deleted.
TEST_F(SaveBackupsTest, RestoreTakesTheNewestGoodBackupAndKeepsTheDamagedSave) {
    for (std::int32_t n = 1; n <= 3; ++n) Save(n);
    Damage(store.DBPath());
    const auto damaged = Read(store.DBPath());
    EXPECT_THROW(SelectedAfterOpening(), UnusableSaveError);
    auto list = SaveBackups(store.DBPath(), nullptr).List();
    SFStorage::ActualFile().WriteAllBytes(list[0].path, Bytes(20, 0));

    const auto backups = store.GetBackups();
    ASSERT_EQ(backups.size(), 3u);
    EXPECT_FALSE(backups[0].IsGood());
    EXPECT_NE(backups[0].Problem->find("too short"), std::string::npos) << *backups[0].Problem;
    EXPECT_TRUE(backups[1].IsGood() && backups[2].IsGood());

    const auto restored = store.RestoreBackup("");
    EXPECT_FALSE(store.IsConnected());
    EXPECT_EQ(restored.Backup, backups[1].Name);
    ASSERT_EQ(restored.Kept.size(), 1u);
    EXPECT_EQ(restored.Kept[0].rfind("storage.bin.damaged-", 0), 0u) << restored.Kept[0];
    EXPECT_EQ(Read((directory / restored.Kept[0]).string()), damaged);
    EXPECT_EQ(SelectedAfterOpening(), 2);
    EXPECT_EQ(Names(Backups()).size(), 3u);
    EXPECT_EQ(Names(directory), (std::set<std::string>{"backups", "storage.bin", restored.Kept[0]}));
}

TEST_F(SaveBackupsTest, ANamedBackupAndWhatARestoreRefuses) {
    for (std::int32_t n = 1; n <= 3; ++n) Save(n);
    const auto backups = store.GetBackups();

    // Going back on purpose from a save that is fine keeps it as replaced.
    const auto restored = store.RestoreBackup(backups[2].Name);
    EXPECT_EQ(SelectedAfterOpening(), 1);
    ASSERT_EQ(restored.Kept.size(), 1u);
    EXPECT_EQ(restored.Kept[0].rfind("storage.bin.replaced-", 0), 0u) << restored.Kept[0];

    const auto before = Names(directory);
    const auto save = Read(store.DBPath());
    EXPECT_NE(ErrorOf([&] { store.RestoreBackup("storage-000099-20260101T000000Z.bin"); }).find("no backup named"),
              std::string::npos);
    SFStorage::ActualFile().WriteAllBytes(Backups() + "/" + backups[0].Name, Bytes(64, 1));
    EXPECT_NE(ErrorOf([&] { store.RestoreBackup(backups[0].Name); }).find("cannot be used"), std::string::npos);
    for (const auto& backup : backups)
        SFStorage::ActualFile().WriteAllBytes(Backups() + "/" + backup.Name, Bytes(64, 1));
    EXPECT_NE(ErrorOf([&] { store.RestoreBackup(""); }).find("no backup in " + Backups() + " can be used"),
              std::string::npos);
    EXPECT_EQ(Names(directory), before);
    EXPECT_EQ(Read(store.DBPath()), save);
}

// What sits in the save's place may not be a save at all, or only the swap file of a write
// that stopped halfway may be left: each is kept under a new name.
TEST_F(SaveBackupsTest, RestoreKeepsWhateverIsInTheSavesPlace) {
    const struct {
        const char* name;
        void (*make)(const std::string& save);
        std::set<std::string> keptPrefixes;
    } cases[] = {
        {"a directory",
         [](const std::string& save) {
             std::filesystem::remove(save);
             std::filesystem::create_directory(save);
         },
         {"storage.bin.damaged-"}},
        {"only a damaged swap file",
         [](const std::string& save) {
             std::filesystem::rename(save, save + ".swap");
             auto bytes = SFStorage::ActualFile().ReadAllBytes(save + ".swap");
             bytes[20] ^= 0x01;
             SFStorage::ActualFile().WriteAllBytes(save + ".swap", bytes);
         },
         {"storage.bin.damaged-"}},
        {"a save and a swap file left beside it",
         [](const std::string& save) { SFStorage::ActualFile().Copy(save, save + ".swap"); },
         {"storage.bin.replaced-", "storage.bin.swap.kept-"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(directory);
        store.Disconnect();
        Save(4);
        c.make(store.DBPath());
        const auto restored = store.RestoreBackup("");
        std::set<std::string> prefixes;
        for (const auto& kept : restored.Kept) {
            EXPECT_TRUE(std::filesystem::exists(directory / kept)) << kept;
            prefixes.insert(kept.substr(0, kept.rfind('-') + 1));
        }
        EXPECT_EQ(prefixes, c.keptPrefixes);
        EXPECT_EQ(SelectedAfterOpening(), 4);
        EXPECT_FALSE(std::filesystem::exists(store.DBPath() + ".tran"));
        EXPECT_FALSE(std::filesystem::exists(store.DBPath() + ".swap"));
    }
}

// The real file system, failing at its n-th call the way a crash or a full disk would stop a
// restore there.
class FailingFile final : public SFStorage::IFile {
public:
    int calls = 0;
    int failAt = -1;

    bool Exists(const std::string& path) override { return Step(), disk.Exists(path); }
    void Copy(const std::string& src, const std::string& dest) override { Step(), disk.Copy(src, dest); }
    void Move(const std::string& src, const std::string& dest) override { Step(), disk.Move(src, dest); }
    void WriteAllBytes(const std::string& path, const Bytes& data) override {
        Step();
        disk.WriteAllBytes(path, data);
    }
    void Delete(const std::string& path) override { Step(), disk.Delete(path); }
    Bytes ReadAllBytes(const std::string& path) override { return Step(), disk.ReadAllBytes(path); }
    void RequireFileOrNothing(const std::string& path) override { Step(), disk.RequireFileOrNothing(path); }

private:
    void Step() {
        if (calls++ == failAt) throw std::runtime_error("injected fault");
    }
    SFStorage::ActualFile disk;
};

// Whatever step a restore stops at, the damaged save is still on the disk under some name, every
// backup is still there, and the next opening finds a save (the damaged one or a restored one),
// never nothing, which would start a new game over the player's progress; a restore run again
// then completes.
TEST_F(SaveBackupsTest, ARestoreStoppedAtAnyStepLosesNothing) {
    for (int step = 0;; ++step) {
        SCOPED_TRACE("fault at call " + std::to_string(step));
        std::filesystem::remove_all(directory);
        store.Disconnect();
        for (std::int32_t n = 1; n <= 3; ++n) Save(n);
        Damage(store.DBPath());
        const auto damaged = Read(store.DBPath());
        const auto backups = Names(Backups());

        auto file = std::make_shared<FailingFile>();
        file->failAt = step;
        bool completed = false;
        try {
            SaveRecovery(store.DBPath(), store.PassCode(), file, nullptr).Restore("");
            completed = true;
        } catch (const std::runtime_error&) {
        }

        bool damagedKept = false;
        for (const auto& name : Names(directory)) {
            const auto path = directory / name;
            damagedKept = damagedKept || (std::filesystem::is_regular_file(path) && Read(path.string()) == damaged);
        }
        EXPECT_TRUE(damagedKept);
        EXPECT_EQ(Names(Backups()), backups);
        FileDataStore reopened(directory);
        try {
            reopened.Connect();
            reopened.CheckCoherence();
            // A backup that could not be read while they were checked is passed over for the
            // next one.
            const auto selected = reopened.GetUsers().at(0)->SelectedCharacterVariantId();
            EXPECT_TRUE(selected >= 1 && selected <= 3) << selected;
        } catch (const UnusableSaveError&) {
            EXPECT_FALSE(completed);  // still the damaged save: the restore can be run again
        }
        if (completed) break;
        SaveRecovery(store.DBPath(), store.PassCode(), nullptr, nullptr).Restore("");
        EXPECT_EQ(SelectedAfterOpening(), 3);
        ASSERT_LT(step, 200);
    }
}

}  // namespace
}  // namespace Velmora::Data
