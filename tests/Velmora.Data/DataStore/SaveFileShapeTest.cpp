/*
 * Checks what opening a save does with JSON that is incomplete, misshapen or encrypted under
 * another password. Each test encrypts a text, writes it at the path where the store looks for its
 * save, and then connects. Accepted text is read back through the store's getters; refused text
 * makes Connect throw, leaving the store unconnected and the bytes on the disk unchanged.
 */
#include <gtest/gtest.h>

#include <string>

#include "SFStorage/ActualFile.h"
#include "SFStorage/AesEncrypter.h"
#include "Velmora.Data/DataStore/FileDataStore.h"
#include "support/ScratchDirectory.h"

namespace Velmora::Data {
namespace {

using Velmora::Testing::ScratchDirectory;

class SaveFileShapeTest : public testing::Test {
protected:
    // Declared before the store, whose initialiser takes its folder from here.
    ScratchDirectory scratch;
    FileDataStore store{scratch.Path()};

    // A save made by hand: this JSON text encrypted the way the game does it.
    void WriteSave(const std::string& json) {
        // The file is written directly, not by a store transaction, so it is the folder's only
        // entry; the directory count in the wrong-shape test relies on that. The pass code is
        // available before Connect.
        auto bytes = SFStorage::AesEncrypter().Encrypt(SFStorage::ToBytes(json), store.PassCode());
        SFStorage::ActualFile().WriteAllBytes(store.DBPath(), bytes);
    }
};

TEST_F(SaveFileShapeTest, MissingMembersKeepTheirDefaultsAndUnknownOnesAreIgnored) {
    // 4.0 passes as the integer 4, whereas the next test has 1.5 refused as an Id. A list that is
    // null (characters) and one that is absent (migrations) both come out empty.
    WriteSave(
        "{\"users\":[{\"Id\":1,\"Nickname\":\"ignored\",\"UnitCompleted\":true}],"
        "\"musicStageVariants\":[{\"Id\":4.0,\"BestScore\":10}],\"characters\":null,\"extra\":{\"a\":[]}}");
    store.Connect();
    ASSERT_EQ(store.GetUsers().size(), 1u);
    const UserData& user = *store.GetUsers()[0];
    EXPECT_EQ(user.TutorialStatus(), UserTutorialStatus::Prologue);
    EXPECT_TRUE(user.UnitCompleted());
    EXPECT_FALSE(user.CheckedLatestReleaseNote().has_value());
    ASSERT_EQ(store.GetMusicStageVariants().size(), 1u);
    EXPECT_EQ(store.GetMusicStageVariants()[0]->Id(), 4);
    EXPECT_EQ(store.GetMusicStageVariants()[0]->BestScore(), 10);
    EXPECT_FALSE(store.GetMusicStageVariants()[0]->FullComboAchieved());
    EXPECT_TRUE(store.GetMigrations().empty());
    EXPECT_TRUE(store.GetCharacters().empty());
}

TEST_F(SaveFileShapeTest, ASaveOfTheWrongShapeFailsToConnectAndStaysAsItIs) {
    struct Case {
        const char* json;
        const char* where;
    };
    // The second text must occur in the error message: the path of the offending member, with
    // indexes from 0, or "save data" when the top level is not an object. The Exp values of
    // 3000000000 either way lie outside 32 bits, whose largest value is 2147483647.
    const Case cases[] = {
        {"[]", "save data"},
        {"\"storage\"", "save data"},
        {"null", "save data"},
        {"{\"users\":{}}", "users"},
        {"{\"users\":[7]}", "users[0]"},
        {"{\"migrations\":[{\"Id\":\"1\"}]}", "migrations[0].Id"},
        {"{\"migrations\":[{\"Id\":1},{\"Id\":1.5}]}", "migrations[1].Id"},
        {"{\"characters\":[{\"Exp\":3000000000}]}", "characters[0].Exp"},
        {"{\"characters\":[{\"Exp\":-3000000000}]}", "characters[0].Exp"},
        {"{\"users\":[{\"UnitCompleted\":1}]}", "users[0].UnitCompleted"},
        {"{\"users\":[{\"CheckedLatestReleaseNote\":5}]}", "users[0].CheckedLatestReleaseNote"},
        {"{\"musicStageVariants\":[{\"FullComboAchieved\":\"yes\"}]}", "musicStageVariants[0].FullComboAchieved"},
        {"{\"users\":[", "parse"},
        // Enumerations hold only their values: a rank is 0 to 5, a tutorial status one of four.
        {"{\"musicStageVariants\":[{\"BestRank\":6}]}", "musicStageVariants[0].BestRank"},
        {"{\"musicStageVariants\":[{\"BestRank\":-1}]}", "musicStageVariants[0].BestRank"},
        {"{\"musicStageVariants\":[{\"BestRank\":5},{\"BestRank\":2147483647}]}", "musicStageVariants[1].BestRank"},
        {"{\"users\":[{\"TutorialStatus\":3}]}", "users[0].TutorialStatus"},
        {"{\"users\":[{\"TutorialStatus\":-1}]}", "users[0].TutorialStatus"},
    };
    // One store serves every case, so a failed Connect must leave it able to try again.
    for (const auto& c : cases) {
        WriteSave(c.json);
        const auto before = SFStorage::ActualFile().ReadAllBytes(store.DBPath());
        try {
            store.Connect();
            ADD_FAILURE() << c.json << " was accepted";
        } catch (const std::exception& error) {
            EXPECT_NE(std::string(error.what()).find(c.where), std::string::npos) << c.json << ": " << error.what();
        }
        EXPECT_FALSE(store.IsConnected()) << c.json;
        EXPECT_EQ(SFStorage::ActualFile().ReadAllBytes(store.DBPath()), before) << c.json;
        // One entry means the save alone: a refused opening leaves no swap file or backups folder
        // behind.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(scratch.Path()), {}), 1) << c.json;
    }
}

TEST_F(SaveFileShapeTest, ASaveUnderAnotherPasswordIsRefused) {
    auto bytes = SFStorage::AesEncrypter().Encrypt(SFStorage::ToBytes("{}"), "another password");
    SFStorage::ActualFile().WriteAllBytes(store.DBPath(), bytes);
    // Any exception will do, because a wrong key may be noticed while decrypting or only when the
    // result is parsed.
    EXPECT_ANY_THROW(store.Connect());
    EXPECT_FALSE(store.IsConnected());
    EXPECT_EQ(SFStorage::ActualFile().ReadAllBytes(store.DBPath()), bytes);
}

TEST_F(SaveFileShapeTest, TheLargestIdLeavesNoAutomaticIdAfterIt) {
    WriteSave("{\"musicStages\":[{\"Id\":2147483647}]}");
    store.Connect();
    // The next Id after 2147483647 does not fit in 32 bits. The throw must come before the stage
    // is added, hence the unchanged count below.
    EXPECT_THROW(store.CreateMusicStage(std::make_shared<MusicStageData>()), std::overflow_error);
    EXPECT_EQ(store.GetMusicStages().size(), 1u);
    auto stage = std::make_shared<MusicStageData>();
    stage->SetId(3);
    store.CreateMusicStage(stage);
    // An Id chosen by the caller still works, and 3 comes ahead of the larger Id although it was
    // added later.
    EXPECT_EQ(store.GetMusicStages().front()->Id(), 3);
}

}  // namespace
}  // namespace Velmora::Data
