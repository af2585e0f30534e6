/*
 * Checks what the result screen's use case reports and stores after a song has been played. Each
 * test clears a stage in a simulated world and then queries the use case, which reads the same
 * master data, sessions, characters and users that the play wrote to. A play therefore has to
 * finish before its result is asked for, and a newer play replaces the unlocks of the one before.
 * The later tests cover writing back to the user: switching to an unlocked character and storing
 * the completed unit.
 */
#include <gtest/gtest.h>

#include "Velmora.Domain/UseCases/PlayResult/PlayResultUseCase.h"
#include "support/PlayWorld.h"

namespace Velmora {
namespace {

using namespace Velmora::Testing;

struct ResultWorld : PlayWorld {
    ResultWorld() {
        // The second argument is the rank a message belongs to. The only message for rank 4
        // belongs to character 2, so character 1 has none for S and must fall back.
        master->messages = {std::make_shared<MstCharacterMessage>(2, 4, "other character"),
                            std::make_shared<MstCharacterMessage>(1, 3, "first A"),
                            std::make_shared<MstCharacterMessage>(1, 5, "first SS"),
                            std::make_shared<MstCharacterMessage>(1, 5, "second SS")};
    }
    // Constructed before the constructor body fills in the messages, so it has to read them when
    // asked, not copy them up front.
    PlayResultUseCase results{master, sessions, characters, users};
};

struct CommentRow {
    int score;
    const char* message;
};

class CharacterComment : public testing::TestWithParam<CommentRow> {};

TEST_P(CharacterComment, FirstOfTheRankElseFirstOfTheCharacter) {
    ResultWorld world;
    world.Clear(11, GetParam().score);
    EXPECT_EQ(world.results.GetPlayResult()->CharacterMessage(), GetParam().message);
}

// The scores map to ranks: 4000 is SS, 1200 is A and 2000 is S.
INSTANTIATE_TEST_SUITE_P(Table, CharacterComment,
                         testing::Values(CommentRow{4000, "first SS"},  // two for SS: the earlier
                                         CommentRow{1200, "first A"},
                                         CommentRow{2000, "first A"}));  // none for S: the first of all

// The best rank is set to B before the play begins. The play itself earns S, yet the result must
// still report B as the previous rank, so that value has to be captured before the reward raises
// the best. Nine Perfects and one Good make ten judgements with a max combo of 10, but this does
// not count as a full combo.
TEST(PlayResult, SnapshotOfTheClearedPlay) {
    ResultWorld world;
    world.stages->Variant(12).SetBestRank(ScoreRank::B);
    world.useCase->Create(12);
    world.Judge(2100, 10, 9, {NoteResult::Good});
    world.useCase->FinishAndReward();
    const auto result = world.results.GetPlayResult();
    EXPECT_EQ(result->MusicTitle(), "One");
    EXPECT_EQ(result->MusicArtPath(), "Thumb/One");
    EXPECT_EQ(result->Difficulty(), GameDifficulty::Wizard);
    EXPECT_EQ(result->Score(), 2100);
    EXPECT_EQ(result->PerfectCount(), 9);
    EXPECT_EQ(result->GoodCount(), 1);
    EXPECT_EQ(result->MaxComboCount(), 10);
    EXPECT_EQ(result->ScoreRank(), ScoreRank::S);
    EXPECT_EQ(result->CharacterImagePath(), "Characters/1");
    EXPECT_EQ(result->PreviousRank(), static_cast<int>(ScoreRank::B));
    EXPECT_EQ(result->UserPreviousExp(), 2);
    EXPECT_FALSE(result->IsFullCombo());
    EXPECT_EQ(result->RatingBaseScore().SRankScore, 2000);
}

// The fallback to the character's first message has nothing to fall back on here, so asking for
// the result throws instead of returning an empty comment.
TEST(PlayResult, ACharacterWithoutMessagesCannotBeShown) {
    ResultWorld world;
    world.master->messages.clear();
    world.Clear(11, 2000);
    EXPECT_THROW(world.results.GetPlayResult(), std::runtime_error);
}

// Each unlocked id is paired with its master entity, in the order of the play's list.
TEST(PlayResult, UnlockInfosFollowThePlaysListsWithTheirMasterEntities) {
    ResultWorld world;
    world.characters->characters[0].SetExp(14);
    world.Clear(11, 2000);  // unlocks variants 2 and 3 and stage 2
    const auto variants = world.results.GetCharacterVariantUnlockInfo();
    ASSERT_EQ(variants.size(), 2u);
    EXPECT_EQ(variants[0]->UnlockedCharacterVariant()->Id(), 2);
    EXPECT_EQ(variants[1]->UnlockedCharacterVariant()->Id(), 3);
    const auto stages = world.results.GetStageUnlockInfos();
    ASSERT_EQ(stages.size(), 1u);
    EXPECT_EQ(stages[0]->UnlockedStage()->Name(), "Two");

    // An id unknown to master data keeps its place in the list with a null stage, so readers must
    // check before using it.
    world.sessions->stages.emplace_back(77);  // not in master data
    EXPECT_EQ(world.results.GetStageUnlockInfos().at(1)->UnlockedStage(), nullptr);
}

// Two conditions guard the change: the variant must be among the latest play's unlocks, and the
// user must own it. Both failures throw the same type, so the message text shows which one fired.
TEST(PlayResult, ChangeToUnlockedCharacterOnlyForThisPlaysOwnedUnlocks) {
    ResultWorld world;
    world.characters->characters[0].SetExp(14);
    world.Clear(11, 1200);  // unlocks variant 2
    world.results.ChangeToUnlockedCharacter(2);
    EXPECT_EQ(world.users->stored->SelectedCharacterVariantId(), 2);

    world.Clear(11, 1200);  // unlocks variant 3 (20 exp); 2 was an earlier play's
    // Counted after the play, so its own writes are left out. The comparison at the end then
    // proves that neither refused change stored anything.
    const auto updates = world.users->updates;
    try {
        world.results.ChangeToUnlockedCharacter(2);
        FAIL();
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "invalid unlocked character");
    }
    world.characters->variants.pop_back();  // as if variant 3 had not been stored
    try {
        world.results.ChangeToUnlockedCharacter(3);
        FAIL();
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "invalid character variant id");
    }
    EXPECT_EQ(world.users->updates, updates);
    EXPECT_EQ(world.users->GetCurrentUser()->SelectedCharacterVariantId(), 2);
}

// Owning variants 2 and 3 beforehand makes the unit complete at the first clear. Once the
// completion is stored on the user, the next clear no longer reports it, so it is announced once.
TEST(PlayResult, UpdateUserInfoStoresTheUnitCompletion) {
    ResultWorld world;
    world.characters->CreateCharacterVariant(2);
    world.characters->CreateCharacterVariant(3);
    world.Clear(11, 1200);
    EXPECT_TRUE(world.results.IsCharacterCompleted());
    world.results.UpdateUserInfo();
    // Reloading makes the check below read what was stored, not an object still held in memory.
    world.users->FetchUser(1);  // a restart
    EXPECT_TRUE(world.users->GetCurrentUser()->UnitCompleted());
    world.Clear(11, 1200);
    EXPECT_FALSE(world.results.IsCharacterCompleted());
}

}  // namespace
}  // namespace Velmora
