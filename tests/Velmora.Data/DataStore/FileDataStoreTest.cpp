/*
 * Tests the file data store on a real directory: what it writes, how it gives ids, when it saves,
 * and what is left in memory and on disk after a failure. The fixture's file object counts writes
 * and can refuse them, and Plaintext gives the save's content as JSON. A change outside a
 * transaction is saved at once, while changes inside Do are saved together when its statement
 * ends. To see what really reached the disk, some tests connect a second store to the same
 * directory.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "SFStorage/ActualFile.h"
#include "Velmora.Data/DataStore/FileDataStore.h"
#include "support/ErrorOf.h"
#include "support/SaveFixture.h"

namespace Velmora::Data {
namespace {

using Velmora::Testing::ErrorOf;

class FileDataStoreTest : public testing::Test, protected Testing::SaveFixture {
protected:
    // A suffix such as ".swap" asks for a companion of the save; without one the save itself is
    // meant.
    bool Exists(const std::string& suffix = "") const { return std::filesystem::exists(SavePath() + suffix); }

    // Sets the id before the store sees the record: a create keeps an id other than 0, and an
    // update finds the held record by it.
    template <class Record>
    static std::shared_ptr<Record> WithId(std::int32_t id) {
        auto record = std::make_shared<Record>();
        record->SetId(id);
        return record;
    }
};

TEST_F(FileDataStoreTest, ConnectWithoutASaveStartsEmptyAndWritesNothing) {
    store->Connect();
    const Tables& tables = store->GetRawTables();
    EXPECT_TRUE(tables.migrations.empty() && tables.users.empty() && tables.characters.empty() &&
                tables.characterVariants.empty() && tables.musicStages.empty() && tables.musicStageVariants.empty());
    EXPECT_FALSE(Exists());
    EXPECT_EQ(file->writes, 0);
    // The struct keyword is needed because stat is also the name of a function.
    struct stat status {};
    ASSERT_EQ(::stat(directory.c_str(), &status), 0);
    // st_mode carries the file type as well, so the mask keeps the permission bits. 0700 gives
    // access to the owner alone.
    EXPECT_EQ(status.st_mode & 0777, 0700u);

    // The first change creates the file. It holds all six tables, the unused ones as empty lists.
    store->CreateMigration(std::make_shared<MigrationData>(1));
    EXPECT_TRUE(Exists());
    EXPECT_EQ(Plaintext(),
              "{\"migrations\":[{\"Id\":1}],\"users\":[],\"characters\":[],\"characterVariants\":[],\"musicStages\":[],"
              "\"musicStageVariants\":[]}");
}

// The save right after a first start with one character and one free stage of two difficulties.
TEST_F(FileDataStoreTest, WritesTheSaveFileByteForByte) {
    store->Connect();
    store->Do([&] {
        store->CreateMigration(std::make_shared<MigrationData>(1));
        auto user = std::make_shared<UserData>();
        user->SetId(1);
        user->SetSelectedCharacterVariantId(1);
        // An empty string is saved as "", whereas a string never set is saved as null, so leaving
        // this out would change the expected text.
        user->SetCheckedLatestReleaseNote("");
        store->CreateUser(user);
        // No id is set from here on. Ids are counted per table, so the character, its variant and
        // the stage each get 1, and the two stage variants get 1 and 2.
        auto character = std::make_shared<CharacterData>();
        character->SetMstCharacterId(1);
        store->CreateCharacter(character);
        auto variant = std::make_shared<CharacterVariantData>();
        variant->SetMstCharacterId(1);
        variant->SetMstCharacterVariantId(1);
        store->CreateCharacterVariant(variant);
        auto stage = std::make_shared<MusicStageData>();
        stage->SetMstMusicStageId(1);
        store->CreateMusicStage(stage);
        for (int mstVariant = 1; mstVariant <= 2; ++mstVariant) {
            auto stageVariant = std::make_shared<MusicStageVariantData>();
            stageVariant->SetMstMusicStageId(1);
            stageVariant->SetMstMusicStageVariantId(mstVariant);
            store->CreateMusicStageVariant(stageVariant);
        }
    });
    // Seven creates, one write: the transaction saves when the whole statement is done.
    EXPECT_EQ(file->writes, 1);
    // Comparing the whole text also fixes the order of tables and fields, the absence of spaces
    // and the defaults, such as Exp 0.
    EXPECT_EQ(Plaintext(),
              "{\"migrations\":[{\"Id\":1}],"
              "\"users\":[{\"Id\":1,\"TutorialStatus\":0,\"SelectedCharacterVariantId\":1,\"UnitCompleted\":false,"
              "\"CheckedLatestReleaseNote\":\"\"}],"
              "\"characters\":[{\"Id\":1,\"MstCharacterId\":1,\"Exp\":0}],"
              "\"characterVariants\":[{\"Id\":1,\"MstCharacterId\":1,\"MstCharacterVariantId\":1}],"
              "\"musicStages\":[{\"Id\":1,\"MstMusicStageId\":1}],"
              "\"musicStageVariants\":[{\"Id\":1,\"MstMusicStageId\":1,\"MstMusicStageVariantId\":1,\"BestRank\":0,"
              "\"BestScore\":0,\"MaxCombo\":0,\"FullComboAchieved\":false,\"AllFantasticAchieved\":false},"
              "{\"Id\":2,\"MstMusicStageId\":1,\"MstMusicStageVariantId\":2,\"BestRank\":0,\"BestScore\":0,"
              "\"MaxCombo\":0,\"FullComboAchieved\":false,\"AllFantasticAchieved\":false}]}");
}

TEST_F(FileDataStoreTest, ANewRecordStoresItsMissingStringAsNull) {
    store->Connect();
    store->CreateUser(std::make_shared<UserData>());
    EXPECT_NE(Plaintext().find("\"CheckedLatestReleaseNote\":null"), std::string::npos) << Plaintext();
}

TEST_F(FileDataStoreTest, GivesIdsInSequenceUnlessOneIsSet) {
    store->Connect();
    struct Step {
        std::int32_t given;
        std::int32_t stored;
    };
    // A given 0 asks for the next id, one above the highest so far. After 1, 2 and 7 that is 8;
    // putting in 5 afterwards does not lower it, so the last one gets 9 and not 6.
    const Step steps[] = {{0, 1}, {0, 2}, {7, 7}, {0, 8}, {5, 5}, {0, 9}};
    for (const auto& step : steps) {
        auto stage = WithId<MusicStageData>(step.given);
        store->CreateMusicStage(stage);
        // The store writes the id into the record it was given, so the caller can read it there.
        EXPECT_EQ(stage->Id(), step.stored) << "given " << step.given;
    }
    std::vector<std::int32_t> order;
    for (const auto& stage : store->GetMusicStages()) order.push_back(stage->Id());
    // The list is in id order, not in order of creation: 5 was created after 8 but stands between
    // 2 and 7.
    EXPECT_EQ(order, (std::vector<std::int32_t>{1, 2, 5, 7, 8, 9}));
}

TEST_F(FileDataStoreTest, RefusesADuplicateIdAndSavesNothing) {
    store->Connect();
    store->CreateMigration(std::make_shared<MigrationData>(1));
    // Taken after the valid create, so an equal count later means the refused one never got as far
    // as a write.
    const int writes = file->writes;
    EXPECT_EQ(ErrorOf([&] { store->CreateMigration(std::make_shared<MigrationData>(1)); }), "Duplicate Entry");
    EXPECT_EQ(store->GetMigrations().size(), 1u);
    EXPECT_EQ(file->writes, writes);
}

TEST_F(FileDataStoreTest, UpdatePutsTheGivenObjectInPlaceOfTheHeldOne) {
    store->Connect();
    // The records get the ids 1, 2 and 3, so the one with id 2 stands at index 1.
    for (int i = 0; i < 3; ++i) store->CreateCharacter(std::make_shared<CharacterData>());
    auto replacement = WithId<CharacterData>(2);
    replacement->SetExp(40);
    store->UpdateCharacter(replacement);

    const auto& characters = store->GetCharacters();
    ASSERT_EQ(characters.size(), 3u);
    // Compares pointers, not contents: the list now holds the caller's own object, and a later
    // change to that object is a change to the stored record.
    EXPECT_EQ(characters[1], replacement);
    EXPECT_EQ(characters[0]->Id(), 1);
    EXPECT_EQ(characters[2]->Id(), 3);
    EXPECT_NE(Plaintext().find("{\"Id\":2,\"MstCharacterId\":0,\"Exp\":40}"), std::string::npos);

    // The usual way: change the record found in the live list, then hand it back.
    characters[0]->SetExp(5);
    // The change is already in memory, as the list holds the same object; the update is what
    // brings it to the file.
    store->UpdateCharacter(characters[0]);
    EXPECT_NE(Plaintext().find("{\"Id\":1,\"MstCharacterId\":0,\"Exp\":5}"), std::string::npos);
}

TEST_F(FileDataStoreTest, RefusesAnUpdateOfAMissingKeyAndSavesNothing) {
    store->Connect();
    // This record gets id 1, so the update below with id 2 finds no match.
    store->CreateMusicStageVariant(std::make_shared<MusicStageVariantData>());
    const int writes = file->writes;
    EXPECT_EQ(ErrorOf([&] { store->UpdateMusicStageVariant(WithId<MusicStageVariantData>(2)); }), "Key Not Exists");
    // A table with no records refuses an update in the same way.
    EXPECT_EQ(ErrorOf([&] { store->UpdateUser(WithId<UserData>(1)); }), "Key Not Exists");
    EXPECT_EQ(store->GetMusicStageVariants().size(), 1u);
    EXPECT_EQ(file->writes, writes);
}

TEST_F(FileDataStoreTest, WritesOncePerTransactionAndOncePerChangeOutsideOne) {
    store->Connect();
    for (int i = 0; i < 3; ++i) store->CreateCharacterVariant(std::make_shared<CharacterVariantData>());
    EXPECT_EQ(file->writes, 3);

    // Five changes and one write: three stages, the deletion and the nested user. With the three
    // writes before, that makes four.
    store->Do([&] {
        for (int i = 0; i < 3; ++i) store->CreateMusicStage(std::make_shared<MusicStageData>());
        store->DeleteAllCharacterVariant();
        // A statement nested in another joins it.
        store->GetTransaction().Do([&] { store->CreateUser(std::make_shared<UserData>()); });
        // Still true after the nested Do, which joined this transaction and did not end it.
        EXPECT_TRUE(store->IsTransaction());
    });
    EXPECT_EQ(file->writes, 4);
    EXPECT_FALSE(store->IsTransaction());
    EXPECT_TRUE(store->GetCharacterVariants().empty());
    // The positions agree when the first mention of the table is directly followed by an empty
    // list, so the deletion has reached the file.
    EXPECT_EQ(Plaintext().find("characterVariants\":[]"), Plaintext().find("characterVariants"));
}

TEST_F(FileDataStoreTest, AFailingStatementWritesNothingAndEndsTheTransaction) {
    store->Connect();
    store->CreateMigration(std::make_shared<MigrationData>(1));
    const std::string saved = Plaintext();
    EXPECT_EQ(ErrorOf([&] {
                  store->Do([&] {
                      // Id 2 is already in memory when the second create is refused, which leaves
                      // two records in memory and one in the file.
                      store->CreateMigration(std::make_shared<MigrationData>(2));
                      store->CreateMigration(std::make_shared<MigrationData>(1));
                  });
              }),
              "Duplicate Entry");
    EXPECT_FALSE(store->IsTransaction());
    EXPECT_EQ(Plaintext(), saved);
    // There is no rollback: the change made before the failure reaches the file with the next save.
    EXPECT_EQ(store->GetMigrations().size(), 2u);
}

TEST_F(FileDataStoreTest, AFailedWriteKeepsThePreviousFileAndTheNewMemory) {
    store->Connect();
    store->CreateMigration(std::make_shared<MigrationData>(1));
    const std::string saved = Plaintext();
    file->refuseWrites = true;
    EXPECT_EQ(ErrorOf([&] { store->CreateMigration(std::make_shared<MigrationData>(2)); }), "No space left on device");
    // The record stays in memory although it could not be saved, so memory is ahead of the file
    // until a later write succeeds.
    EXPECT_EQ(store->GetMigrations().size(), 2u);
    EXPECT_EQ(Plaintext(), saved);
    EXPECT_FALSE(store->IsTransaction());

    file->refuseWrites = false;
    // A new store shows what the disk holds and not what the first one remembers: one record
    // against two.
    FileDataStore reopened(directory);
    reopened.Connect();
    EXPECT_EQ(reopened.GetMigrations().size(), 1u);
}

TEST_F(FileDataStoreTest, ReadsBackEverythingItWrote) {
    store->Connect();
    store->Do([&] {
        auto user = std::make_shared<UserData>();
        user->SetTutorialStatus(UserTutorialStatus::Done);
        user->SetSelectedCharacterVariantId(3);
        user->SetUnitCompleted(true);
        // Japanese text and brackets check that characters outside ASCII come back unchanged.
        user->SetCheckedLatestReleaseNote("1.2 「新曲」");
        store->CreateUser(user);
        auto variant = std::make_shared<MusicStageVariantData>();
        variant->SetMstMusicStageId(4);
        variant->SetMstMusicStageVariantId(12);
        // The numbers and flags differ from their defaults of 0 and false, so a field lost in
        // writing or reading shows up below.
        variant->SetBestRank(5);
        variant->SetBestScore(987654);
        variant->SetMaxCombo(321);
        variant->SetFullComboAchieved(true);
        variant->SetAllFantasticAchieved(true);
        store->CreateMusicStageVariant(variant);
    });
    FileDataStore reopened(directory);
    reopened.Connect();
    ASSERT_EQ(reopened.GetUsers().size(), 1u);
    const UserData& user = *reopened.GetUsers()[0];
    EXPECT_EQ(user.TutorialStatus(), UserTutorialStatus::Done);
    EXPECT_EQ(user.SelectedCharacterVariantId(), 3);
    EXPECT_TRUE(user.UnitCompleted());
    EXPECT_EQ(user.CheckedLatestReleaseNote(), "1.2 「新曲」");
    ASSERT_EQ(reopened.GetMusicStageVariants().size(), 1u);
    const MusicStageVariantData& variant = *reopened.GetMusicStageVariants()[0];
    EXPECT_EQ(variant.MstMusicStageVariantId(), 12);
    EXPECT_EQ(variant.BestRank(), 5);
    EXPECT_EQ(variant.BestScore(), 987654);
    EXPECT_EQ(variant.MaxCombo(), 321);
    EXPECT_TRUE(variant.FullComboAchieved() && variant.AllFantasticAchieved());
}

TEST_F(FileDataStoreTest, DestroyRemovesTheSaveAndItsCompanions) {
    store->Connect();
    store->CreateMigration(std::make_shared<MigrationData>(1));
    // The companions lie beside the save under its own path plus a suffix. They are put there by
    // hand, so no write has to be interrupted to get them.
    SFStorage::ActualFile().WriteAllBytes(SavePath() + ".tran", SFStorage::ToBytes("t"));
    SFStorage::ActualFile().WriteAllBytes(SavePath() + ".swap", SFStorage::ToBytes("s"));
    store->Destroy();
    EXPECT_FALSE(Exists() || Exists(".tran") || Exists(".swap"));
    EXPECT_FALSE(store->IsConnected());
    // Destroy also disconnects, so the store must be connected again before it can be read.
    store->Connect();
    EXPECT_TRUE(store->GetMigrations().empty());

    // A save that cannot be read can still be destroyed.
    SFStorage::ActualFile().WriteAllBytes(SavePath(), SFStorage::Bytes(40, 7));
    store->Destroy();
    EXPECT_FALSE(Exists());
}

TEST_F(FileDataStoreTest, DisconnectForgetsWithoutSaving) {
    store->Connect();
    // Do throws because its own statement disconnected the store while the transaction was open.
    // The record created before that is lost with the rest of the memory, and no file appears.
    EXPECT_THROW(store->Do([&] {
        store->CreateMigration(std::make_shared<MigrationData>(1));
        store->Disconnect();
    }),
                 std::logic_error);
    EXPECT_FALSE(store->IsConnected());
    EXPECT_FALSE(store->IsTransaction());
    EXPECT_FALSE(Exists());
    EXPECT_EQ(ErrorOf([&] { store->GetUsers(); }), "the data store is not connected");
    // Dispose may follow Disconnect. Afterwards neither a change nor an empty statement is
    // accepted.
    store->Dispose();
    EXPECT_THROW(store->CreateUser(std::make_shared<UserData>()), std::logic_error);
    EXPECT_THROW(store->Do([] {}), std::logic_error);
}

TEST_F(FileDataStoreTest, KeepsTheProgressOfAWriteThatStoppedHalfway) {
    store->Connect();
    store->CreateMigration(std::make_shared<MigrationData>(1));
    // The old file parked beside the save, the new one not yet moved in.
    std::filesystem::rename(SavePath(), SavePath() + ".swap");
    FileDataStore reopened(directory, std::string(DefaultSaveFilePassCode), file);
    reopened.Connect();
    // Read from the parked .swap file, as there is no file under the save's own name.
    EXPECT_EQ(reopened.GetMigrations().size(), 1u);
    reopened.CreateMigration(std::make_shared<MigrationData>(2));
    // The next write completes the recovery: the swap file is gone and the save holds the old
    // record and the new one.
    EXPECT_FALSE(Exists(".swap"));
    EXPECT_NE(Plaintext().find("[{\"Id\":1},{\"Id\":2}]"), std::string::npos);
}

TEST_F(FileDataStoreTest, NamesItsFileAndKeepsAFixedPassCode) {
    EXPECT_EQ(store->DBPath(), directory.string() + "/storage.bin");
    EXPECT_EQ(store->PassCode().size(), 16u);
    // Printable ASCII without the space, that is codes 33 to 126.
    for (char c : store->PassCode()) EXPECT_TRUE(c > ' ' && c < 127);
    // The store is its own transaction object. The cast gives the address of its ITransaction
    // base, so both sides have the same type.
    EXPECT_EQ(&store->GetTransaction(), static_cast<ITransaction*>(store.get()));
}

}  // namespace
}  // namespace Velmora::Data
