/*
 * Checks how the repositories turn store records into entities and back. The user, character,
 * stage and session repositories share the fixture's one store, while master data is built inside
 * the tests that need it and decides which stage records are visible. Entities are detached from
 * their records, so a change reaches the save through an explicit update call, and file->writes
 * counts how often the save was written. Messages of rejected calls are caught with ErrorOf.
 * Release notes are tested apart, on a folder of text files.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "Velmora.Data/Repositories/CharacterRepository.h"
#include "Velmora.Data/Repositories/MusicStageRepository.h"
#include "Velmora.Data/Repositories/ReleaseNoteRepository.h"
#include "Velmora.Data/Repositories/SessionRepository.h"
#include "Velmora.Data/Repositories/UserRepository.h"
#include "Velmora.Domain/Entities/Character.h"
#include "Velmora.Domain/Entities/MusicStageVariant.h"
#include "Velmora.Domain/Repositories/MusicStageRepositoryExtention.h"
#include "support/ErrorOf.h"
#include "support/FakeMaster.h"
#include "support/FixedLanguage.h"
#include "support/SaveFixture.h"

namespace Velmora::Data {
namespace {

using Velmora::Testing::ErrorOf;

class RepositoriesTest : public ::testing::Test, protected Testing::SaveFixture {
protected:
    // The repositories below are constructed while the store is still unconnected; the connection
    // is made here, before each test body makes its first call.
    void SetUp() override { store->Connect(); }

    // Must stay above characters and stages: members are initialised in declaration order, and
    // both take this pointer in their initialisers. The store comes from the base class, so it
    // exists before any of them.
    std::shared_ptr<Testing::FakeMaster> master = std::make_shared<Testing::FakeMaster>();
    UserRepository users{store, store};
    CharacterRepository characters{store, store, master};
    MusicStageRepository stages{store, store, master};
    SessionRepository session{store};
};

TEST_F(RepositoriesTest, AllHandOutTheStoresOneTransaction) {
    // Converting the store to ITransaction& first gives an address of the same type as
    // GetTransaction returns, so the comparisons test identity. One shared transaction is what
    // lets calls on several repositories be committed or rolled back together.
    ITransaction& transaction = *store;
    EXPECT_EQ(&users.GetTransaction(), &transaction);
    EXPECT_EQ(&characters.GetTransaction(), &transaction);
    EXPECT_EQ(&stages.GetTransaction(), &transaction);
    EXPECT_EQ(&session.GetTransaction(), &transaction);
}

TEST_F(RepositoriesTest, UserIsFetchedSharedAndWrittenBack) {
    EXPECT_FALSE(users.IsExists());
    EXPECT_EQ(users.GetCurrentUser(), nullptr);
    // Fetching a missing user throws with the id in the message, while GetCurrentUser above
    // answers null for the same empty store.
    EXPECT_NE(ErrorOf([&] { users.FetchUser(1); }).find("no user with id 1"), std::string::npos);

    users.CreateUser(1, 3, "0.9.0");
    EXPECT_TRUE(users.IsExists());
    const auto user = users.FetchUser(1);
    EXPECT_EQ(user->TutorialStatus(), UserTutorialStatus::Prologue);
    EXPECT_EQ(user->SelectedCharacterVariantId(), 3);
    EXPECT_FALSE(user->UnitCompleted());
    EXPECT_EQ(user->CheckedLatestReleaseNote(), "0.9.0");

    user->TutorialOnNext();
    user->ChangeCharacter(7);
    user->UnitComplete();
    user->MarkReleaseNote("1.0.0");
    // Copies the entity's state into the record with the same id. The four changes above touched
    // the entity alone, so they cost this one write together.
    users.UpdateUser(*user);
    EXPECT_EQ(users.GetCurrentUser(), user);  // the same object after an update

    const auto again = users.FetchUser(1);
    EXPECT_NE(again, user);  // a new fetch builds a new object from the record
    EXPECT_EQ(again->TutorialStatus(), UserTutorialStatus::CharacterSelect);
    EXPECT_EQ(again->SelectedCharacterVariantId(), 7);
    EXPECT_TRUE(again->UnitCompleted());
    EXPECT_EQ(again->CheckedLatestReleaseNote(), "1.0.0");
    // One write from CreateUser and one from UpdateUser; the fetches add none.
    EXPECT_EQ(file->writes, 2);

    // An update never inserts: with no record of id 2 it throws, and the write count stays at 2.
    const User stranger(2, UserTutorialStatus::Done, 1, false, "");
    EXPECT_NE(ErrorOf([&] { users.UpdateUser(stranger); }).find("no user with id 2"), std::string::npos);
    EXPECT_EQ(file->writes, 2);
}

TEST_F(RepositoriesTest, NullReleaseNoteReadsAsEmptyAndStaysNull) {
    // The record goes straight into the store because CreateUser takes a release note string and
    // could not leave the field null.
    auto record = std::make_shared<UserData>();
    record->SetId(1);
    store->CreateUser(record);  // as a save written by a version that stored null
    auto user = users.FetchUser(1);
    EXPECT_EQ(user->CheckedLatestReleaseNote(), "");

    user->TutorialOnNext();
    users.UpdateUser(*user);
    // The entity shows "" for a null note, and writing that entity back must not turn the null
    // into "". The field changes once a note has really been marked, as the next update shows.
    EXPECT_FALSE(store->GetUsers().at(0)->CheckedLatestReleaseNote().has_value());
    user->MarkReleaseNote("1.1");
    users.UpdateUser(*user);
    EXPECT_EQ(store->GetUsers().at(0)->CheckedLatestReleaseNote(), "1.1");
}

TEST_F(RepositoriesTest, CharactersAreFreshEntitiesAndOnlyExpIsWrittenBack) {
    master->Character(1).Character(2).CharacterVariant(10, 1).CharacterVariant(20, 2, 50);
    // Created in the order 2, 1 so that record ids and master ids differ: the first record gets id
    // 1 but points to master character 2.
    characters.CreateCharacter(2);
    characters.CreateCharacter(1);
    auto list = characters.GetCharacters();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->Id(), 1);
    EXPECT_EQ(list[0]->MstCharacterId(), 2);
    EXPECT_EQ(list[1]->MstCharacterId(), 1);
    EXPECT_EQ(list[1]->Exp(), 0);

    // Every GetCharacters call builds new entities, so this adds experience to a private copy that
    // the next call does not show.
    list[0]->AddExp(5);
    EXPECT_EQ(characters.GetCharacters()[0]->Exp(), 0);  // forgotten until Update
    characters.Update(*list[0]);
    EXPECT_EQ(characters.GetCharacters()[0]->Exp(), 5);

    // The caller gives the variant id alone; the owning character, 2, is looked up in the master
    // data.
    characters.CreateCharacterVariant(20);
    const auto variants = characters.GetCharacterVariants();
    ASSERT_EQ(variants.size(), 1u);
    EXPECT_EQ(variants[0]->MstCharacterVariantId(), 20);
    EXPECT_EQ(variants[0]->MstCharacterId(), 2);  // from the master variant
}

TEST_F(RepositoriesTest, CharacterErrorsWriteNothing) {
    master->Character(1).CharacterVariant(10, 1);
    characters.CreateCharacterVariant(10);
    // Taken after the one valid insert, so the three rejected calls below are compared with a
    // store that already holds something.
    const auto writes = file->writes;
    // The exact text matters: this repository reports "duplicated entry", while a repeated
    // migration in SessionRecordsMigrations reports "Duplicate Entry".
    EXPECT_EQ(ErrorOf([&] { characters.CreateCharacterVariant(10); }), "duplicated entry");
    EXPECT_EQ(ErrorOf([&] { characters.CreateCharacterVariant(99); }), "no master character variant with id 99");
    EXPECT_NE(ErrorOf([&] { characters.Update(Character(5, 1, 3)); }).find("no character with id 5"),
              std::string::npos);
    EXPECT_EQ(file->writes, writes);
    EXPECT_EQ(characters.GetCharacterVariants().size(), 1u);

    characters.DeleteAllCharacterVariant();
    EXPECT_TRUE(characters.GetCharacterVariants().empty());
}

TEST_F(RepositoriesTest, StageIsCreatedWithEveryDifficultyInMasterOrder) {
    // The order is deliberate: variant 12 is added before 11, with a variant of stage 1 between
    // them. For stage 2 the result must be 12, 11, which shows that variants follow master order,
    // not id order, and that those of other stages are left out.
    master->Stage(1).Stage(2).StageVariant(12, 2, GameDifficulty::Wizard).StageVariant(3, 1, GameDifficulty::Normal);
    master->StageVariant(11, 2, GameDifficulty::Normal);
    // Makes one stage record and one record for each of its two master variants, which gives the
    // three writes counted below.
    const auto stage = stages.CreateStageAndVariants(2);
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->MstMusicStageId(), 2);
    EXPECT_EQ(stage->Id(), 1);
    EXPECT_EQ(file->writes, 3);  // no transaction: every insert writes

    const auto variants = stages.GetStageVariants();
    ASSERT_EQ(variants.size(), 2u);
    EXPECT_EQ(variants[0]->MstMusicStageVariantId(), 12);
    EXPECT_EQ(variants[0]->Difficulty(), GameDifficulty::Wizard);
    EXPECT_EQ(variants[1]->MstMusicStageVariantId(), 11);
    EXPECT_EQ(variants[1]->BestRank(), ScoreRank::F);

    EXPECT_EQ(ErrorOf([&] { stages.CreateStageAndVariants(9); }), "no master music stage with id 9");
}

TEST_F(RepositoriesTest, StageVariantResultsAreWrittenBack) {
    master->Stage(1).StageVariant(1, 1, GameDifficulty::Normal);
    stages.CreateStageAndVariants(1);
    auto variant = stages.GetStageVariants().at(0);
    variant->UpdateBestRank(ScoreRank::S);
    variant->UpdateBestScore(900000);
    variant->UpdateMaxCombo(321);
    // One call sets both flags: with true as its argument, the record below ends up with full
    // combo and all fantastic achieved.
    variant->FullComboAchieved(true);
    stages.UpdateStageVariant(*variant);

    const auto& record = *store->GetMusicStageVariants().at(0);
    // The record stores the rank as a number, and S is written as 4. Changing the enum's values
    // would change the meaning of existing saves.
    EXPECT_EQ(record.BestRank(), 4);
    EXPECT_EQ(record.BestScore(), 900000);
    EXPECT_EQ(record.MaxCombo(), 321);
    EXPECT_TRUE(record.FullComboAchieved());
    EXPECT_TRUE(record.AllFantasticAchieved());

    MusicStageVariant stranger;
    stranger.SetId(44);
    EXPECT_NE(ErrorOf([&] { stages.UpdateStageVariant(stranger); }).find("no music stage variant with id 44"),
              std::string::npos);
}

TEST_F(RepositoriesTest, StagesMissingFromMasterAreHiddenNotDeleted) {
    master->Stage(1).StageVariant(1, 1, GameDifficulty::Normal);
    master->Stage(10001).StageVariant(2, 10001, GameDifficulty::Ultimate);
    stages.CreateStageAndVariants(1);
    stages.CreateStageAndVariants(10001);
    // Index 1 is the variant of stage 10001, because stage 1 was created first.
    auto sample = stages.GetStageVariants().at(1);
    sample->UpdateBestRank(ScoreRank::A);
    stages.UpdateStageVariant(*sample);

    master->RemoveStage(10001);  // the sample switch turned off
    EXPECT_EQ(stages.GetStages().size(), 1u);
    EXPECT_EQ(stages.GetStageVariants().size(), 1u);
    EXPECT_EQ(store->GetMusicStageVariants().size(), 2u);
    // IsLocked judges by the stages the repository shows, so a hidden stage counts as locked
    // although the save still holds its records.
    EXPECT_TRUE(MusicStageRepositoryExtention::IsLocked(stages, 10001));

    // The same ids make the old records visible again. Rank A comes from the kept record, while
    // the difficulty is taken from the master variant.
    master->Stage(10001).StageVariant(2, 10001, GameDifficulty::Ultimate);  // and on again
    const auto variants = stages.GetStageVariants();
    ASSERT_EQ(variants.size(), 2u);
    EXPECT_EQ(variants[1]->BestRank(), ScoreRank::A);
    EXPECT_EQ(variants[1]->Difficulty(), GameDifficulty::Ultimate);
}

TEST_F(RepositoriesTest, VariantWhoseMasterVariantIsGoneIsSkipped) {
    master->Stage(1).StageVariant(1, 1, GameDifficulty::Normal).StageVariant(2, 1, GameDifficulty::Wizard);
    stages.CreateStageAndVariants(1);
    // Removes master variant 1 but leaves stage 1 in place, so a variant can disappear on its own
    // while its stage and the other difficulty stay visible.
    std::erase_if(master->stageVariants, [](const auto& v) { return v->Id() == 1; });
    const auto variants = stages.GetStageVariants();
    ASSERT_EQ(variants.size(), 1u);
    EXPECT_EQ(variants[0]->MstMusicStageVariantId(), 2);
    EXPECT_EQ(store->GetMusicStageVariants().size(), 2u);
}

TEST_F(RepositoriesTest, LockedAndCompleted) {
    master->Stage(1).StageVariant(1, 1, GameDifficulty::Normal).StageVariant(2, 1, GameDifficulty::Wizard);
    master->Stage(2).Stage(3).StageVariant(3, 3, GameDifficulty::Normal);
    EXPECT_TRUE(MusicStageRepositoryExtention::IsLocked(stages, 1));
    // A stage the player does not own is not completed either, whatever its variants are.
    EXPECT_FALSE(MusicStageRepositoryExtention::IsCompleted(stages, 1));

    stages.CreateStageAndVariants(1);
    stages.CreateStageAndVariants(2);  // no difficulties at all
    stages.CreateStageAndVariants(3);
    EXPECT_FALSE(MusicStageRepositoryExtention::IsLocked(stages, 1));
    // Completion asks that no variant of the stage is below SS, so an owned stage without variants
    // counts as completed.
    EXPECT_TRUE(MusicStageRepositoryExtention::IsCompleted(stages, 2));

    // Fetches, changes and writes back in one go, since a fetched variant is a copy. Indexes
    // follow creation order: 0 and 1 belong to stage 1, and 2 belongs to stage 3.
    const auto setRank = [&](std::size_t index, ScoreRank rank) {
        auto variant = stages.GetStageVariants().at(index);
        variant->UpdateBestRank(rank);
        stages.UpdateStageVariant(*variant);
    };
    setRank(0, ScoreRank::SS);
    // S is one step short of SS, so a single variant holds the whole stage back until the next
    // call raises it.
    setRank(1, ScoreRank::S);
    EXPECT_FALSE(MusicStageRepositoryExtention::IsCompleted(stages, 1));
    setRank(1, ScoreRank::SS);
    EXPECT_TRUE(MusicStageRepositoryExtention::IsCompleted(stages, 1));
    EXPECT_FALSE(MusicStageRepositoryExtention::IsCompleted(stages, 3));  // its own variant is not SS
}

TEST_F(RepositoriesTest, SessionRecordsMigrations) {
    EXPECT_TRUE(session.GetMigratedList().empty());
    // Recorded as 3 then 1 but listed as 1, 3: the list comes back in id order, not in order of
    // recording.
    session.CreateMigration(3);
    session.CreateMigration(1);
    EXPECT_EQ(session.GetMigratedList(), (std::vector<std::int32_t>{1, 3}));
    EXPECT_EQ(ErrorOf([&] { session.CreateMigration(1); }), "Duplicate Entry");

    // Closing and reopening must keep the migrations, whereas DestroySessionCompletely below
    // removes the save file itself.
    session.CloseSession();
    session.CreateSession();
    EXPECT_EQ(session.GetMigratedList(), (std::vector<std::int32_t>{1, 3}));
    session.DestroySessionCompletely();
    EXPECT_FALSE(std::filesystem::exists(directory / "storage.bin"));
}

TEST(ReleaseNoteRepositoryTest, NotesOfTheCurrentLanguageByName) {
    Testing::ScratchDirectory root;
    // The folders have to exist before the notes are written, because std::ofstream creates a file
    // but not its parent folders.
    for (const auto* folder : {"ReleaseNotes/English", "ReleaseNotes/Japanese"}) {
        std::filesystem::create_directories(root.Path() / folder);
    }
    // Compared as text: "1.10.0" sorts before "1.9.0".
    std::ofstream(root.Path() / "ReleaseNotes/English/1.9.0.txt") << "nine";
    std::ofstream(root.Path() / "ReleaseNotes/English/1.10.0.txt") << "ten";
    std::ofstream(root.Path() / "ReleaseNotes/English/1.2.0.txt") << "two";
    std::ofstream(root.Path() / "ReleaseNotes/Japanese/0.1.0.txt") << "jp";
    auto language = std::make_shared<Testing::FixedLanguage>();
    ReleaseNoteRepository notes(Platform::ResourceFolder(root.Path()), language);

    // The latest note is the last one by name. At the third character '1' < '2' < '9', so the
    // order is 1.10.0, 1.2.0, 1.9.0. The title is the file name without its extension.
    EXPECT_EQ(notes.GetLatestTitle(), "1.9.0");
    const auto all = notes.GetAll();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].name, "1.10.0");
    EXPECT_EQ(all[0].text, "ten");

    // The repository shares this language object and asks it on each call, so the change takes
    // effect without building a new repository.
    language->language = Language::Japanese;
    EXPECT_EQ(notes.GetLatestTitle(), "0.1.0");
    language->language = Language::ChineseTraditional;  // no folder
    EXPECT_EQ(notes.GetLatestTitle(), "");
    EXPECT_TRUE(notes.GetAll().empty());
}

}  // namespace
}  // namespace Velmora::Data
