/*
 * Plays one or more starts of the game over the same data folder and looks at what each leaves
 * behind. Every Start builds its own store, repositories and use case, so progress passes from one
 * to the next through the save file. CreateSession opens the save, runs the migrations not yet
 * recorded and grants free content, all in a single write. The tests read the result through the
 * repositories, as Plaintext(), or as a write count, and then cover failures, damaged saves,
 * recovery and master data that changes between starts.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "Velmora.Data/Master/MasterDataStore.h"
#include "Velmora.Data/Repositories/CharacterRepository.h"
#include "Velmora.Data/Repositories/MusicStageRepository.h"
#include "Velmora.Data/Repositories/ReleaseNoteRepository.h"
#include "Velmora.Data/Repositories/SaveBackupRepository.h"
#include "Velmora.Data/Repositories/SessionRepository.h"
#include "Velmora.Data/Repositories/UserRepository.h"
#include "Velmora.Domain/Repositories/UnusableSaveError.h"
#include "Velmora.Domain/UseCases/Session/SaveRecoveryUseCase.h"
#include "Velmora.Domain/UseCases/Session/SessionUseCase.h"
#include "support/FakeDebug.h"
#include "support/FakeMaster.h"
#include "support/FixedLanguage.h"
#include "support/MasterFiles.h"
#include "support/SaveFixture.h"

// Opening a session end to end: the real save file, the real repositories, master data built
// per test (or loaded from a resources folder), release notes from a resources folder.
namespace Velmora::Data {
namespace {

// One start of the game: everything the application composition makes, over one data folder.
struct Start {
    // All repositories get the same store, and the migrations get the same repositories as the use
    // case, so everything a start does falls under one transaction. The migrations are passed as a
    // function, not as a list, so that each start can make fresh objects. The save argument
    // supplies the data folder shared by successive starts.
    Start(Testing::SaveFixture& save, std::shared_ptr<const IMasterRepository> master,
          const std::filesystem::path& resources,
          std::function<SessionUseCase::MigrationList()> registered = SessionUseCase::RegisteredMigrations)
        : store(save.NewStore()),
          users(std::make_shared<UserRepository>(store, store)),
          characters(std::make_shared<CharacterRepository>(store, store, master)),
          stages(std::make_shared<MusicStageRepository>(store, store, master)),
          session(std::make_shared<SessionRepository>(store)),
          useCase(session, users,
                  std::make_shared<MigrationInjector>(MigrationCollaborators{
                      master, users, characters, stages,
                      std::make_shared<ReleaseNoteRepository>(Platform::ResourceFolder(resources),
                                                              std::make_shared<Testing::FixedLanguage>())}),
                  std::move(registered)) {}

    // The order of these members matters: they are initialised from top to bottom, the
    // repositories need the store, and useCase needs all of them.
    std::shared_ptr<FileDataStore> store;
    std::shared_ptr<UserRepository> users;
    std::shared_ptr<CharacterRepository> characters;
    std::shared_ptr<MusicStageRepository> stages;
    std::shared_ptr<SessionRepository> session;
    SessionUseCase useCase;
};

// The master data of the save-file example: one character whose variant 1 needs no experience
// and one free stage with two difficulties.
std::shared_ptr<Testing::FakeMaster> ExampleMaster() {
    auto master = std::make_shared<Testing::FakeMaster>();
    master->Character(1).CharacterVariant(1, 1);
    // The two variants are added in the order in which their records appear in kFirstStartSave.
    master->Stage(1).StageVariant(1, 1, GameDifficulty::Normal).StageVariant(2, 1, GameDifficulty::Wizard);
    return master;
}

// Compared as exact text, so table order, column order and the lack of spaces all count. A new
// column or table in the save format has to be added here too. TutorialStatus 0 is the Prologue
// that the first test reads back.
constexpr const char* kFirstStartSave =
    R"({"migrations":[{"Id":1}],)"
    R"("users":[{"Id":1,"TutorialStatus":0,"SelectedCharacterVariantId":1,"UnitCompleted":false,"CheckedLatestReleaseNote":""}],)"
    R"("characters":[{"Id":1,"MstCharacterId":1,"Exp":0}],)"
    R"("characterVariants":[{"Id":1,"MstCharacterId":1,"MstCharacterVariantId":1}],)"
    R"("musicStages":[{"Id":1,"MstMusicStageId":1}],)"
    R"("musicStageVariants":[{"Id":1,"MstMusicStageId":1,"MstMusicStageVariantId":1,"BestRank":0,"BestScore":0,"MaxCombo":0,"FullComboAchieved":false,"AllFantasticAchieved":false},)"
    R"({"Id":2,"MstMusicStageId":1,"MstMusicStageVariantId":2,"BestRank":0,"BestScore":0,"MaxCombo":0,"FullComboAchieved":false,"AllFantasticAchieved":false}]})";

class SessionTest : public ::testing::Test, public Testing::SaveFixture {
protected:
    Testing::ScratchDirectory resources;  // empty: no release notes
};

TEST_F(SessionTest, FirstStartWritesTheExampleSaveOnce) {
    Start start(*this, ExampleMaster(), resources.Path());
    start.useCase.CreateSession();
    // Seven records are created, yet the file is written once. Outside a transaction every insert
    // would write, so this also proves that the whole opening runs in one.
    EXPECT_EQ(file->writes, 1);
    EXPECT_EQ(Plaintext(), kFirstStartSave);
    const auto user = start.users->GetCurrentUser();
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->Id(), 1);
    EXPECT_EQ(user->TutorialStatus(), UserTutorialStatus::Prologue);
}

TEST_F(SessionTest, SecondStartRunsNoMigrationAgainAndStillWritesOnce) {
    // The temporary Start is destroyed at the end of this statement, so the starts that follow
    // know of it only through the file.
    Start(*this, ExampleMaster(), resources.Path()).useCase.CreateSession();
    {
        Start playing(*this, ExampleMaster(), resources.Path());
        playing.useCase.CreateSession();
        auto user = playing.users->GetCurrentUser();
        user->TutorialOnNext();
        playing.users->UpdateUser(*user);
    }
    const auto before = Plaintext();
    // The counter belongs to the fixture and adds up over all its stores, so it is reset to count
    // the next start alone.
    file->writes = 0;

    Start again(*this, ExampleMaster(), resources.Path());
    again.useCase.CreateSession();
    // A start writes once even when it has nothing to add; the text comparison below shows that
    // the content stayed the same.
    EXPECT_EQ(file->writes, 1);
    EXPECT_EQ(Plaintext(), before);  // nothing created, the user not made anew
    EXPECT_EQ(again.users->GetCurrentUser()->TutorialStatus(), UserTutorialStatus::CharacterSelect);
}

TEST_F(SessionTest, AnUpdatesFreeContentReachesAnExistingSave) {
    Start(*this, ExampleMaster(), resources.Path()).useCase.CreateSession();
    {
        Start playing(*this, ExampleMaster(), resources.Path());
        playing.useCase.CreateSession();
        auto character = playing.characters->GetCharacters().at(0);
        // Gives the existing character some experience, so that a start which created it anew
        // would be noticed by Exp falling from 4 to 0.
        character->AddExp(4);
        playing.characters->Update(*character);
    }

    auto updated = ExampleMaster();
    // Variants 3 and 5 are free, one for the new character and one for the old. Variant 4 requires
    // 10 experience, which the new character lacks, so the expected list is 1, 3, 5.
    updated->Character(2).CharacterVariant(3, 2).CharacterVariant(4, 2, 10).CharacterVariant(5, 1);
    updated->Stage(2).StageVariant(3, 2, GameDifficulty::Normal);
    // Stage 3 has a requirement of 12 and is not granted, whereas stage 2 is free. The player ends
    // with two stages and 2 + 1 = 3 stage variants.
    updated->Stage(3, 12).StageVariant(4, 3, GameDifficulty::Normal);
    file->writes = 0;
    Start next(*this, updated, resources.Path());
    next.useCase.CreateSession();
    EXPECT_EQ(file->writes, 1);

    const auto characters = next.characters->GetCharacters();
    ASSERT_EQ(characters.size(), 2u);
    EXPECT_EQ(characters[0]->Exp(), 4);
    EXPECT_EQ(characters[1]->MstCharacterId(), 2);
    EXPECT_EQ(characters[1]->Exp(), 0);
    std::vector<std::int32_t> variants;
    for (const auto& v : next.characters->GetCharacterVariants()) {
        variants.push_back(v->MstCharacterVariantId());
    }
    EXPECT_EQ(variants, (std::vector<std::int32_t>{1, 3, 5}));
    std::vector<std::int32_t> stages;
    for (const auto& s : next.stages->GetStages()) {
        stages.push_back(s->MstMusicStageId());
    }
    EXPECT_EQ(stages, (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(next.stages->GetStageVariants().size(), 3u);
}

TEST_F(SessionTest, StageThatStoppedBeingFreeStaysOwned) {
    Start(*this, ExampleMaster(), resources.Path()).useCase.CreateSession();
    auto updated = std::make_shared<Testing::FakeMaster>();
    updated->Character(1).CharacterVariant(1, 1);
    // Stage 1 now carries a requirement of 20. Requirements matter when a stage is granted; one
    // already in the save stays visible with both difficulties.
    updated->Stage(1, 20).StageVariant(1, 1, GameDifficulty::Normal).StageVariant(2, 1, GameDifficulty::Wizard);
    Start next(*this, updated, resources.Path());
    next.useCase.CreateSession();
    EXPECT_EQ(next.stages->GetStages().size(), 1u);
    EXPECT_EQ(next.stages->GetStageVariants().size(), 2u);
}

// Content an update takes away must not take the player's progress with it: the next start gets
// in and writes every old record back unchanged.
TEST_F(SessionTest, ContentRemovedByAnUpdateStaysInTheSave) {
    const struct {
        const char* removed;
        // Each edit changes a fresh copy of the example master data, so one case cannot affect the
        // next.
        std::function<void(Testing::FakeMaster&)> edit;
    } cases[] = {
        {"character",
         [](auto& m) {
             m.characters.clear();
             m.characterVariants.clear();
         }},
        {"selected character variant", [](auto& m) { m.characterVariants.clear(); }},
        {"stage", [](auto& m) { m.RemoveStage(1); }},
        {"stage variant", [](auto& m) { std::erase_if(m.stageVariants, [](auto& v) { return v->Id() == 2; }); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.removed);
        // Clears the data folder so that every case begins with a first start and not with the
        // save of the case before.
        std::filesystem::remove_all(directory);
        {
            Start playing(*this, ExampleMaster(), resources.Path());
            playing.useCase.CreateSession();
            auto character = playing.characters->GetCharacters().at(0);
            character->AddExp(9);
            playing.characters->Update(*character);
            // Index 1 is variant 2, the one the last case removes, so its score sits on a record
            // that becomes hidden. Together with the 9 experience this gives each table at risk
            // something to lose.
            auto variant = playing.stages->GetStageVariants().at(1);
            variant->UpdateBestScore(5000);
            playing.stages->UpdateStageVariant(*variant);
        }
        const auto before = Plaintext();

        auto updated = ExampleMaster();
        c.edit(*updated);
        Start next(*this, updated, resources.Path());
        ASSERT_NO_THROW(next.useCase.CreateSession());
        // Comparing the whole text catches a record that was dropped, reset or added. The player
        // must also load when the selected character variant has no master entry any more.
        EXPECT_EQ(Plaintext(), before);
        EXPECT_NE(next.users->GetCurrentUser(), nullptr);
    }
}

TEST_F(SessionTest, NewUserHasSeenTheLatestReleaseNote) {
    std::filesystem::create_directories(resources.Path() / "ReleaseNotes/English");
    std::ofstream(resources.Path() / "ReleaseNotes/English/0.1.0.txt") << "first";
    std::ofstream(resources.Path() / "ReleaseNotes/English/0.2.0.txt") << "second";
    Start start(*this, ExampleMaster(), resources.Path());
    start.useCase.CreateSession();
    // The creating migration stores the latest title, taken from the file name, so a new player
    // starts with "0.2.0" already marked as seen.
    EXPECT_EQ(start.users->GetCurrentUser()->CheckedLatestReleaseNote(), "0.2.0");
}

// A migration that records its runs, to see order and repeats.
struct RecordingMigration final : Migration {
    // Holds a reference to the caller's vector, which must outlive the migration. That lets one
    // vector collect the runs of several starts.
    RecordingMigration(std::int32_t id, std::vector<std::int32_t>& runs, bool fails = false)
        : id(id), runs(runs), fails(fails) {}
    std::int32_t Id() const override { return id; }
    void Migrate() override {
        // Throws before anything is recorded, so a failed run leaves no entry in runs.
        if (fails) {
            throw std::runtime_error("migration failed");
        }
        runs.push_back(id);
    }
    std::int32_t id;
    std::vector<std::int32_t>& runs;
    bool fails;
};

TEST_F(SessionTest, PendingMigrationsRunInIdOrderOnce) {
    std::vector<std::int32_t> runs;
    // Adds 3 before 2 on purpose, so that running them as 2, 3 proves sorting by id. The regular
    // list brings migration 1, which creates the player.
    const auto registered = [&] {
        auto list = SessionUseCase::RegisteredMigrations();
        list.push_back(std::make_unique<RecordingMigration>(3, runs));
        list.push_back(std::make_unique<RecordingMigration>(2, runs));
        return list;
    };
    Start(*this, ExampleMaster(), resources.Path(), registered).useCase.CreateSession();
    EXPECT_EQ(runs, (std::vector<std::int32_t>{2, 3}));
    Start again(*this, ExampleMaster(), resources.Path(), registered);
    again.useCase.CreateSession();
    // The second start gets new migration objects with the same ids and skips them, because the
    // save already lists 1, 2 and 3.
    EXPECT_EQ(runs, (std::vector<std::int32_t>{2, 3}));
    EXPECT_EQ(again.session->GetMigratedList(), (std::vector<std::int32_t>{1, 2, 3}));
}

TEST_F(SessionTest, FailedMigrationWritesNothingAndTheNextStartRetries) {
    std::vector<std::int32_t> runs;
    const auto failing = [&] {
        auto list = SessionUseCase::RegisteredMigrations();
        // Id 2 puts the failure after migration 1, which has created the player by then. The error
        // must therefore undo work already done in this start, not just stop the rest.
        list.push_back(std::make_unique<RecordingMigration>(2, runs, true));
        return list;
    };
    Start broken(*this, ExampleMaster(), resources.Path(), failing);
    EXPECT_THROW(broken.useCase.CreateSession(), std::runtime_error);
    // No write, no file and no current user: the rollback covers the disk as well as the state in
    // memory.
    EXPECT_EQ(file->writes, 0);
    EXPECT_FALSE(std::filesystem::exists(directory / "storage.bin"));
    EXPECT_EQ(broken.users->GetCurrentUser(), nullptr);

    Start fixed(*this, ExampleMaster(), resources.Path());
    fixed.useCase.CreateSession();
    // The retry gives exactly the save of a clean first start, with ids counting from 1, so
    // nothing of the failed attempt was left behind.
    EXPECT_EQ(Plaintext(), kFirstStartSave);
}

TEST_F(SessionTest, RecordedCreationWithoutItsUserIsAnError) {
    {
        // Writes through the store directly to get a state normal play does not produce: migration
        // 1 is recorded but there is no user. A start would not run that migration again, so the
        // player could never appear.
        auto store = NewStore();
        store->Connect();
        auto migration = std::make_shared<MigrationData>();
        migration->SetId(1);
        store->CreateMigration(migration);
    }
    Start start(*this, ExampleMaster(), resources.Path());
    // EXPECT_THROW also accepts types derived from std::runtime_error, so this checks that the
    // start fails, not which error it reports.
    EXPECT_THROW(start.useCase.CreateSession(), std::runtime_error);
}

TEST_F(SessionTest, DestroyDeletesTheSave) {
    Start start(*this, ExampleMaster(), resources.Path());
    start.useCase.CreateSession();
    start.useCase.DestroySessionCompletely();
    EXPECT_FALSE(std::filesystem::exists(directory / "storage.bin"));
}

// A flipped bit in the IV changes only the first characters of the JSON, {"migrations":[{, and
// leaves valid JSON with the migrations gone: the player would be created again and every start
// would fail on "Duplicate Entry". Each such save is refused by name before anything runs on it,
// and the newest good backup gets the player back in with their progress.
TEST_F(SessionTest, ADamagedSaveIsRefusedAndTheNewestGoodBackupBringsThePlayerBack) {
    {
        Start playing(*this, ExampleMaster(), resources.Path());
        playing.useCase.CreateSession();
        auto character = playing.characters->GetCharacters().at(0);
        character->AddExp(9);
        playing.characters->Update(*character);
    }
    const auto progress = Plaintext();
    const auto path = (directory / "storage.bin").string();
    // ActualFile works on the disk without going through the fixture's counting file, so preparing
    // damage and reading it back does not disturb file->writes.
    const auto good = SFStorage::ActualFile().ReadAllBytes(path);
    // The IV takes 16 bytes from offset 16 of the file, which makes 128 bits. The JSON text
    // {"migrations":[{ is also 16 characters long, so each IV byte affects one of them.
    for (std::size_t bit = 0; bit < 128; ++bit) {
        SCOPED_TRACE("IV bit " + std::to_string(bit));
        auto damaged = good;
        // Starts from the good bytes each time, so exactly one bit differs. For bit 77 the byte is
        // 16 + 9 = 25 and the mask is 1 << 5.
        damaged[16 + bit / 8] ^= static_cast<std::uint8_t>(1u << (bit % 8));
        SFStorage::ActualFile().WriteAllBytes(path, damaged);
        file->writes = 0;
        Start start(*this, ExampleMaster(), resources.Path());
        try {
            start.useCase.CreateSession();
            // Reached only if no error was thrown. It records the failure and lets the loop go on,
            // so one run shows every bit that gets through.
            ADD_FAILURE() << "the damaged save was opened";
        } catch (const UnusableSaveError& error) {
            EXPECT_EQ(error.Path(), path);
            EXPECT_EQ(std::string(error.what()).find("Duplicate Entry"), std::string::npos) << error.what();
        }
        // Refusing a save must leave it alone: no write, the same damaged bytes on disk and no
        // player loaded.
        EXPECT_EQ(file->writes, 0);
        EXPECT_EQ(SFStorage::ActualFile().ReadAllBytes(path), damaged);
        EXPECT_EQ(start.users->GetCurrentUser(), nullptr);
    }

    // The save damaged by the last round, bit 127, is still in place. This Start is not opened
    // until the backup has been restored.
    Start start(*this, ExampleMaster(), resources.Path());
    SaveRecoveryUseCase recovery(std::make_shared<SaveBackupRepository>(start.store));
    // Looking for a backup restores nothing yet; the name it offers must be the one that the
    // restore below then uses.
    const auto offered = recovery.NewestGoodBackup();
    ASSERT_TRUE(offered.has_value());
    const auto restored = recovery.RestoreNewestGoodBackup();
    EXPECT_EQ(restored.Backup, offered->Name);
    // The restore reports the one file it kept, by a name relative to the save folder, and that
    // file must still exist.
    ASSERT_EQ(restored.Kept.size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(directory / restored.Kept[0]));
    // The text is the one after the experience was added, so the backup chosen is not the older
    // state of the first start, which had Exp 0.
    EXPECT_EQ(Plaintext(), progress);
    start.useCase.CreateSession();
    EXPECT_EQ(start.characters->GetCharacters().at(0)->Exp(), 9);
}

// With master data the store also checks that the save's references agree with it.
TEST_F(SessionTest, ASaveWhoseReferencesDisagreeWithTheMasterDataIsRefused) {
    Start(*this, ExampleMaster(), resources.Path()).useCase.CreateSession();
    auto moved = std::make_shared<Testing::FakeMaster>();
    moved->Character(1).CharacterVariant(1, 1);
    // Variant 2 moves from stage 1 to stage 2, while the save still lists it under stage 1. Both
    // entries exist in the master data, so this is a contradiction and not removed content.
    moved->Stage(1).Stage(2).StageVariant(1, 1, GameDifficulty::Normal).StageVariant(2, 2, GameDifficulty::Wizard);
    Start start(*this, moved, resources.Path());
    // Has to come before CreateSession, because the references are checked while the save is
    // opened. Start does not make this call itself, so the other tests open their saves without
    // that check.
    start.store->UseMasterData(moved);
    EXPECT_THAT([&] { start.useCase.CreateSession(); },
                testing::ThrowsMessage<UnusableSaveError>(testing::HasSubstr("stage variant 2 belongs to stage 2")));
}

// Through the real master data store: a free sample stage is granted while the switch is on,
// hidden with its results while it is off, and back with them when it is on again.
TEST_F(SessionTest, SampleStagesHiddenAndShownAgainWithTheirResults) {
    Testing::FakeMaster content;
    content.Stage(1).Stage(10001);
    // The variant ids follow the order in which the stages are granted, so index 1 in the lists
    // below is the one of stage 10001.
    content.StageVariant(1, 1, GameDifficulty::Normal).StageVariant(2, 10001, GameDifficulty::Normal);
    Testing::WriteMasterFiles(resources.Path(), content);

    auto debug = std::make_shared<Testing::FakeDebug>();
    // Each call is a complete start with newly loaded master data. The switch is set and injected
    // before loading, so the store sees the right value whenever it asks. The Start is returned
    // open, so a test can go on playing with it.
    const auto startWith = [&](bool samples) {
        debug->sampleStages = samples;
        auto master = std::make_shared<MasterDataStore>(Platform::ResourceFolder(resources.Path()));
        master->Inject(debug);
        master->LoadWithLanguage(Language::English);
        auto start = std::make_unique<Start>(*this, master, resources.Path());
        start->useCase.CreateSession();
        return start;
    };

    {
        auto start = startWith(true);
        auto variants = start->stages->GetStageVariants();
        ASSERT_EQ(variants.size(), 2u);
        // The score marks this record: if the stage were granted anew later instead of being shown
        // again, it would be 0 and not 777.
        variants[1]->UpdateBestScore(777);
        start->stages->UpdateStageVariant(*variants[1]);
    }
    {
        // This start opens and writes the save while the sample stage is hidden, which is the
        // moment its records could be lost.
        auto start = startWith(false);
        EXPECT_EQ(start->stages->GetStages().size(), 1u);
        EXPECT_EQ(start->stages->GetStageVariants().size(), 1u);
        EXPECT_EQ(start->store->GetMusicStageVariants().size(), 2u);  // still in the save
    }
    auto start = startWith(true);
    const auto variants = start->stages->GetStageVariants();
    ASSERT_EQ(variants.size(), 2u);
    EXPECT_EQ(variants[1]->MstMusicStageId(), 10001);
    EXPECT_EQ(variants[1]->BestScore(), 777);
    EXPECT_EQ(start->stages->GetStages().size(), 2u);  // not granted a second time
}

}  // namespace
}  // namespace Velmora::Data
