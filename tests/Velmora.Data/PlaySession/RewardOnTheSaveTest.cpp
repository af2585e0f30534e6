/*
 * Plays a chart without a screen and follows the reward to the disk. Game wires the real
 * repositories to one save, creates the first session and builds the play use case; PlayPerfectly
 * then puts a play into its finished state, and FinishAndReward turns it into experience, best
 * results and unlocks. The tests read the save back through a second FileDataStore, so they see
 * what was written and not what the first store holds in memory.
 */
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "Velmora.Data/DataStore/FileDataStore.h"
#include "Velmora.Data/Master/MasterDataStore.h"
#include "Velmora.Data/Repositories/CharacterRepository.h"
#include "Velmora.Data/Repositories/MusicStageRepository.h"
#include "Velmora.Data/Repositories/PlaySessionRepository.h"
#include "Velmora.Data/Repositories/ReleaseNoteRepository.h"
#include "Velmora.Data/Repositories/SessionRepository.h"
#include "Velmora.Data/Repositories/UserRepository.h"
#include "Velmora.Data/Score/ScoreRepository.h"
#include "Velmora.Domain/Analytics/MockAnalytics.h"
#include "Velmora.Domain/UseCases/PlaySession/PlaySessionUseCase.h"
#include "Velmora.Domain/UseCases/PlaySession/UserExpHelper.h"
#include "Velmora.Domain/UseCases/Session/SessionUseCase.h"
#include "support/FixedLanguage.h"
#include "support/SaveFixture.h"

// A cleared play rewarded on the real save and repositories: every repository the reward
// touches must share the one transaction, or the save is written once per change.
namespace Velmora::Data {
namespace {

// The simulator's fixture content: character variant 2 needs 3 experience, stage 2 needs 3
// stars, and variant 1 plays an eight-note chart whose all-Perfect score 2200 is rank S.
std::filesystem::path Resources() {
    // Without the variable the path is relative, so the test then has to be started from the
    // directory that contains "tests".
    const char* testData = std::getenv("VELMORA_TEST_DATA");
    return std::filesystem::path(testData ? testData : "tests") / "tools" / "velmora-sim-session" / "resources";
}

// The base class is constructed before the members, so the store it provides is ready when the
// repositories below are initialised with it.
struct Game : Testing::SaveFixture {
    Game() {
        const Platform::ResourceFolder folder(Resources());
        // Must come before CreateSession: the master lists are empty until loaded, and the
        // session's migration is given this same master data.
        master->LoadWithLanguage(Language::English);
        SessionUseCase(
            std::make_shared<SessionRepository>(store), users,
            std::make_shared<MigrationInjector>(MigrationCollaborators{
                master, users, characters, stages,
                std::make_shared<ReleaseNoteRepository>(folder, std::make_shared<Testing::FixedLanguage>())}))
            .CreateSession();
        PlaySessionUseCase::Collaborators c;
        c.playSessionRepository = sessions;
        c.masterRepository = master;
        c.userRepository = users;
        c.scoreRepository = std::make_shared<ScoreRepository>(ScoreDataStore(folder), MusicScoreTranslator());
        c.characterRepository = characters;
        c.musicStageRepository = stages;
        c.userExpHelper = std::make_shared<UserExpHelper>(master, stages);
        c.analytics = std::make_shared<MockAnalytics>();
        // Keeps a second pointer to the score repository, because c is moved into the use case on
        // the next line and PlayPerfectly needs the chart.
        scores = c.scoreRepository;
        useCase = std::make_unique<PlaySessionUseCase>(std::move(c));
    }

    // Sets the outcome directly instead of judging taps: each trigger note is marked Perfect and
    // raises the combo by one, and the score is given as the finished total.
    void PlayPerfectly() {
        // Create has to come first, since GetCurrentScore below is expected to return the chart of
        // this play.
        const auto session = useCase->Create(1);
        for (const ILane* lane : scores->GetCurrentScore()->Lanes()) {
            for (INote* note : lane->TapKeyTriggers()) {
                note->SetResult(NoteResult::Perfect);
                session->IncreaseCombo();
            }
        }
        session->IncreaseScore(2200);
    }

    // Declared ahead of the repositories that take it, because members are initialised in this
    // order. The last two members stay null until the constructor body fills them.
    std::shared_ptr<MasterDataStore> master = std::make_shared<MasterDataStore>(Platform::ResourceFolder(Resources()));
    std::shared_ptr<UserRepository> users = std::make_shared<UserRepository>(store, store);
    std::shared_ptr<CharacterRepository> characters = std::make_shared<CharacterRepository>(store, store, master);
    std::shared_ptr<MusicStageRepository> stages = std::make_shared<MusicStageRepository>(store, store, master);
    std::shared_ptr<PlaySessionRepository> sessions = std::make_shared<PlaySessionRepository>(master);
    std::shared_ptr<IScoreRepository> scores;
    std::unique_ptr<PlaySessionUseCase> useCase;
};

TEST(RewardOnTheSave, OneWriteHoldsExperienceBestResultsAndEveryUnlock) {
    Game game;
    game.PlayPerfectly();
    // Creating the session and the play may already have written the save, so the count restarts
    // here and covers FinishAndReward alone.
    game.file->writes = 0;
    const auto result = game.useCase->FinishAndReward();
    EXPECT_EQ(game.file->writes, 1);
    EXPECT_EQ(result->ScoreRank(), ScoreRank::S);
    EXPECT_EQ(game.sessions->UnlockedCharacterVariants().size(), 1u);
    EXPECT_EQ(game.sessions->UnlockedMusicStages().size(), 1u);

    // What that one write stored, read back as the next start would.
    FileDataStore reopened(game.directory);
    reopened.Connect();
    const auto& raw = reopened.GetRawTables();
    // An ASSERT, because the next line reads element 0 and must not run on an empty list.
    ASSERT_EQ(raw.characters.size(), 1u);
    // Experience 4 passes the 3 that character variant 2 needs, which is why two variants are
    // stored below.
    EXPECT_EQ(raw.characters[0]->Exp(), 4);
    EXPECT_EQ(raw.characterVariants.size(), 2u);
    EXPECT_EQ(raw.musicStages.size(), 2u);
    ASSERT_EQ(raw.musicStageVariants.size(), 3u);
    EXPECT_EQ(raw.musicStageVariants[0]->BestScore(), 2200);
}

// Experience at the largest value, as a hand-edited save may hold it: a cleared play leaves it
// there instead of saving a wrapped, negative number.
TEST(RewardOnTheSave, ExperienceAtTheLargestValueStaysThere) {
    Game game;
    const auto character = game.store->GetCharacters().at(0);
    character->SetExp(std::numeric_limits<std::int32_t>::max());
    // Stores the changed experience before the play starts, so the reward begins from 2147483647.
    // Adding even 1 to that in 32 bits would wrap to -2147483648.
    game.store->UpdateCharacter(character);
    game.PlayPerfectly();
    const auto result = game.useCase->FinishAndReward();
    EXPECT_EQ(result->CharacterPreviousExp(), std::numeric_limits<std::int32_t>::max());

    FileDataStore reopened(game.scratch.Path() / "velmora");
    reopened.Connect();
    EXPECT_EQ(reopened.GetCharacters().at(0)->Exp(), std::numeric_limits<std::int32_t>::max());
}

}  // namespace
}  // namespace Velmora::Data
