/*
 * Plays stages through the use case in a PlayWorld of fakes and checks what each step leaves
 * behind. Create puts a new session in the session store, Judge gives it a score, a combo and note
 * results, and FinishAndReward turns it into a result, raised best values, experience, unlocks and
 * analytics events. Clear runs such a play in one call and returns the result. Tests that zero the
 * save's write counter do so after Create, so that the count covers the finish alone. Worlds are
 * built inside the tests, so no state passes from one test to another.
 */
#include <array>
#include <limits>

#include <gtest/gtest.h>

#include "Velmora.Domain/UseCases/PlaySession/PlaySession.h"
#include "support/PlayWorld.h"

namespace Velmora {
namespace {

using namespace Velmora::Testing;
using Events = std::vector<std::string>;

// The life argument of 100 is both the start and the upper limit. The fever count is set to 2 so
// that a few calls are enough to reach it.
TEST(PlaySessionState, LifeClampsAndComboKeepsItsMaximum) {
    FeverTimeInfo fever;
    fever.FeverRequiredCount = 2;
    PlaySession session(11, 1, RatingBaseScore{}, nullptr, 100, fever);
    // Negative damage heals, so without the upper clamp this would give 130. The 130 points of
    // damage that follow would likewise leave -30 without the lower clamp at 0, the value that
    // means game over.
    session.DecreaseHitPoint(-30);
    EXPECT_EQ(session.HitPoint(), 100);
    session.DecreaseHitPoint(130);
    EXPECT_EQ(session.HitPoint(), 0);
    EXPECT_TRUE(session.IsGameOver());
    // The combo runs 1, 2, 0, 1 while the maximum stays at 2: a reset clears the running count but
    // not the maximum.
    session.IncreaseCombo();
    session.IncreaseCombo();
    session.ResetCombo();
    session.IncreaseCombo();
    EXPECT_EQ(session.ComboCount(), 1);
    EXPECT_EQ(session.MaxComboCount(), 2);
    // Three ordinary combo steps have been made by now, more than the required 2, and fever is
    // still off. It has a counter of its own, and reaching the required count exactly is enough to
    // trigger it.
    EXPECT_FALSE(session.IsFeverTriggerd());
    session.IncreaseFeverCombo();
    session.IncreaseFeverCombo();
    EXPECT_TRUE(session.IsFeverTriggerd());
    EXPECT_EQ(session.FeverRequiredCombo(), 2);
}

// The score only grows during a play; however large the points a preset gives, it stops at the
// largest value instead of wrapping to a negative score and rank F.
TEST(PlaySessionState, TheScoreStopsAtTheLargestValue) {
    constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();
    PlaySession session(11, 1, RatingBaseScore{}, nullptr, 100, FeverTimeInfo{});
    // Starting 10 below the limit makes the next addition overflow a 32-bit sum by far, so the
    // limit has to be applied before or instead of a plain int addition.
    session.IncreaseScore(Max - 10);
    session.IncreaseScore(20000000);
    EXPECT_EQ(session.Score(), Max);
    // Even one more point at the limit must not wrap. The reset afterwards shows that the limit is
    // no lasting state: counting starts again from 0.
    session.IncreaseScore(1);
    EXPECT_EQ(session.Score(), Max);
    session.ResetScore();
    session.IncreaseScore(7);
    EXPECT_EQ(session.Score(), 7);
}

// The thresholds are those of ten notes at 200 points without fever doubling: 10 x 200 = 2000 for
// S, and the other bounds follow from it. Character variant 1 comes from the current user, since
// Create is given only the stage variant.
TEST(PlaySessionCreate, StartsAPlayOfTheSelectedCharacterWithTheChartsThresholds) {
    PlayWorld world;
    const auto session = world.useCase->Create(12);
    EXPECT_EQ(session, world.sessions->Current());
    EXPECT_EQ(session->MstMusicStageVariantId(), 12);
    EXPECT_EQ(session->MstCharacterVariantId(), 1);
    EXPECT_EQ(session->HitPoint(), 100);
    EXPECT_EQ(session->RatingBaseScore(), (RatingBaseScore{0, 800, 1200, 2000, 4000, 6000}));
    EXPECT_EQ(session->FeverTimeInfo().FeverLineNumber, 4000);
    EXPECT_EQ(world.scores->creates, 1);
    EXPECT_EQ(world.analytics->events, (Events{"play_stage 12 1 False"}));
}

// Two failures at different depths: 99 is not in the master data at all, while 98 is found there
// but names a chart that can't be loaded. Both must throw before the current session is replaced
// and before the event is sent, hence the single event left by the first Create.
TEST(PlaySessionCreate, AnUnknownVariantOrChartFailsAndKeepsTheCurrentPlay) {
    PlayWorld world;
    const auto before = world.useCase->Create(11);
    EXPECT_THROW(world.useCase->Create(99), std::runtime_error);
    auto broken = std::make_shared<FakeStageVariant>(98, 1, GameDifficulty::Normal, "missing");
    world.master->stageVariants.push_back(broken);
    EXPECT_THROW(world.useCase->Create(98), std::runtime_error);
    EXPECT_EQ(world.sessions->Current(), before);
    EXPECT_EQ(world.analytics->events.size(), 1u);
}

// Retry takes the stage variant from the current session but reads the character from the user
// again. Changing to 4 between the two plays therefore shows up in the new session and in the
// second event.
TEST(PlaySessionRetry, SendsExactlyOnePlayStageMarkedAsRetry) {
    PlayWorld world;
    world.useCase->Create(12);
    world.users->GetCurrentUser()->ChangeCharacter(4);
    const auto retried = world.useCase->Retry();
    EXPECT_EQ(retried->MstMusicStageVariantId(), 12);
    EXPECT_EQ(retried->MstCharacterVariantId(), 4);
    EXPECT_EQ(retried->Score(), 0);
    EXPECT_EQ(world.analytics->events, (Events{"play_stage 12 1 False", "play_stage 12 4 True"}));
    EXPECT_EQ(world.scores->creates, 2);  // fresh notes for the new play
}

// Retry has nothing to repeat until Create has run, and reports that as a logic_error, unlike the
// runtime_error of an unknown variant.
TEST(PlaySessionRetry, WithoutAPlayFailsClearly) {
    PlayWorld world;
    EXPECT_THROW(world.useCase->Retry(), std::logic_error);
}

// One score and the rank it must earn on stage variant 11, whose upper bounds are 800, 1200, 2000
// and 4000.
struct RankRow {
    int score;
    ScoreRank rank;
};

class RankThresholds : public testing::TestWithParam<RankRow> {};

// The rank's numeric value is also the experience it gives, so S, which is 4, must leave character
// 1 at 4. This holds because each row builds a new world in which the character starts at 0 and
// the stage has no best score yet.
TEST_P(RankThresholds, RankAndExperience) {
    PlayWorld world;
    const auto result = world.Clear(11, GetParam().score);
    EXPECT_EQ(result->ScoreRank(), GetParam().rank);
    EXPECT_EQ(world.Exp(1), static_cast<int>(GetParam().rank));
    EXPECT_EQ(world.stages->Variant(11).BestRank(), GetParam().rank);
    EXPECT_EQ(world.stages->Variant(11).BestScore(), GetParam().score);
}

// Each bound is paired with the score one below it, so a comparison with > in place of >= fails at
// 4000, 2000, 1200 or 800. A score of 0 still earns C because the lowest bound is 0.
INSTANTIATE_TEST_SUITE_P(EachBoundCountsAsReached, RankThresholds,
                         testing::Values(RankRow{4000, ScoreRank::SS}, RankRow{3999, ScoreRank::S},
                                         RankRow{2000, ScoreRank::S}, RankRow{1999, ScoreRank::A},
                                         RankRow{1200, ScoreRank::A}, RankRow{1199, ScoreRank::B},
                                         RankRow{800, ScoreRank::B}, RankRow{799, ScoreRank::C},
                                         RankRow{0, ScoreRank::C}));

// The chart's lowest bound is 0, so a play started the usual way can't fall to F with a score of
// 50. The session is therefore replaced by one whose lowest bound is 100, after the use case has
// done its own Create.
TEST(PlaySessionReward, RankFGivesNoExperience) {
    PlayWorld world;
    world.useCase->Create(11);
    world.sessions->Create(11, 1, FeverTimeInfo{}, RatingBaseScore{100, 200, 300, 400, 500, 600});
    world.Judge(50, 10, 10);
    const auto result = world.useCase->FinishAndReward();
    EXPECT_EQ(result->ScoreRank(), ScoreRank::F);
    EXPECT_EQ(world.Exp(1), 0);
}

// Variants 1 and 4 are owned at the start. 14 + 3 = 17 unlocks variant 2 but stops short of
// variant 3, which needs 18. The session store lists just the newly unlocked variant, while the
// owned list has it appended at the end.
TEST(PlaySessionReward, ExperienceUnlocksTheCharactersVariantsUpToItsThreshold) {
    PlayWorld world;
    world.characters->characters[0].SetExp(14);
    const auto result = world.Clear(11, 1200);  // A: +3
    EXPECT_EQ(result->CharacterPreviousExp(), 14);
    EXPECT_EQ(world.Exp(1), 17);
    EXPECT_EQ(world.OwnedCharacterVariants(), (std::vector<int>{1, 4, 2}));
    ASSERT_EQ(world.sessions->variants.size(), 1u);
    EXPECT_EQ(world.sessions->variants[0].MstCharacterVariantId(), 2);
    EXPECT_EQ(world.Exp(2), 0);  // the other character gains nothing
}

// Stars are the sum of the best ranks over the owned difficulties, so a play adds only the gain
// over the earlier best: A to S is 3 to 4. Four stars reach stage 2 but not stage 3.
TEST(PlaySessionReward, StarsAreBestRanksAndUnlockEveryStageReachedInMasterOrder) {
    PlayWorld world;
    world.stages->Variant(11).SetBestRank(ScoreRank::A);
    auto result = world.Clear(11, 2000);  // A → S: one more star
    EXPECT_EQ(result->UserPreviousExp(), 3);
    EXPECT_EQ(result->PreviousRank(), static_cast<int>(ScoreRank::A));
    EXPECT_EQ(world.expHelper->CurrentUserExp(), 4);
    ASSERT_EQ(world.sessions->stages.size(), 1u);
    EXPECT_EQ(world.sessions->stages[0].MstMusicStageId(), 2);

    // Rank A is below the stored S, so the sum stays at 4. The list of unlocked stages belongs to
    // the latest play and must be empty again, or stage 2 would be announced twice.
    result = world.Clear(11, 1200);  // a worse replay adds nothing
    EXPECT_EQ(world.expHelper->CurrentUserExp(), 4);
    EXPECT_TRUE(world.sessions->stages.empty());
    EXPECT_EQ(world.stages->Variant(11).BestRank(), ScoreRank::S);

    // From a fresh save one SS reaches 5 stars: stages 2 and 3 unlock together, with all of
    // their difficulties.
    PlayWorld fresh;
    fresh.Clear(11, 4000);
    ASSERT_EQ(fresh.sessions->stages.size(), 2u);
    EXPECT_EQ(fresh.sessions->stages[0].MstMusicStageId(), 2);
    EXPECT_EQ(fresh.sessions->stages[1].MstMusicStageId(), 3);
    std::vector<int> owned;
    for (const auto& v : fresh.stages->variants) owned.push_back(v.MstMusicStageVariantId());
    EXPECT_EQ(owned, (std::vector<int>{11, 12, 21, 22, 31}));
    EXPECT_EQ(fresh.expHelper->TotalExpAvailable(), 30);
}

// A difficulty listed twice in a save (a damaged or hand-edited one) is one difficulty: its best
// rank counts once, from the first record, which is also the one a play updates. However large
// the ranks a repository hands over, the sum stops at the largest value.
TEST(PlaySessionReward, StarsCountEachDifficultyOnceAndStopAtTheLargestValue) {
    PlayWorld world;
    world.stages->Variant(11).SetBestRank(ScoreRank::S);
    // The copy keeps variant 11 but has its own record id, 99. Were it counted as well, the sum
    // would be 4 + 3 = 7.
    auto twice = world.stages->Variant(11);
    twice.SetId(99);
    twice.SetBestRank(ScoreRank::A);
    world.stages->variants.push_back(twice);
    EXPECT_EQ(world.expHelper->CurrentUserExp(), 4);
    const auto result = world.Clear(12, 2000);  // S on the other difficulty
    EXPECT_EQ(result->UserPreviousExp(), 4);
    EXPECT_EQ(world.expHelper->CurrentUserExp(), 8);
    ASSERT_EQ(world.sessions->stages.size(), 2u);  // 8 stars reach stages 2 and 3, not 4 (50)

    PlayWorld huge;
    // Two ranks at the 32-bit maximum: the first alone fills the sum, so adding the second would
    // overflow if the total were not capped.
    huge.stages->Variant(11).SetBestRank(static_cast<ScoreRank>(std::numeric_limits<std::int32_t>::max()));
    huge.stages->Variant(12).SetBestRank(static_cast<ScoreRank>(std::numeric_limits<std::int32_t>::max()));
    EXPECT_EQ(huge.expHelper->CurrentUserExp(), std::numeric_limits<std::int32_t>::max());
}

// A play that ended in a game over earns nothing: the play scene never finishes it, and the use
// case refuses when asked all the same, before anything is changed or written.
TEST(PlaySessionReward, AGameOverIsNeverRewarded) {
    // The score of 2000 would be worth an S, so the refusal can come only from the life being 0.
    PlayWorld world;
    world.useCase->Create(11);
    world.Judge(2000, 10, 10);
    world.sessions->Current()->DecreaseHitPoint(100);
    ASSERT_TRUE(world.sessions->Current()->IsGameOver());
    world.save->writes = 0;
    // A try block instead of EXPECT_THROW, because the message has to be checked too: finishing
    // without any session also throws a logic_error.
    try {
        world.useCase->FinishAndReward();
        FAIL() << "a game over was rewarded";
    } catch (const std::logic_error& error) {
        EXPECT_NE(std::string(error.what()).find("game over"), std::string::npos) << error.what();
    }
    EXPECT_EQ(world.Exp(1), 0);
    EXPECT_EQ(world.stages->Variant(11).BestScore(), 0);
    EXPECT_EQ(world.save->writes, 0);
    EXPECT_EQ(world.sessions->result, nullptr);
    EXPECT_EQ(world.analytics->events, (Events{"play_stage 11 1 False"}));

    // A retry starts with full life and can be rewarded again.
    world.useCase->Retry();
    world.Judge(2000, 10, 10);
    EXPECT_EQ(world.useCase->FinishAndReward()->ScoreRank(), ScoreRank::S);
}

// Score, combo, rank and the two marks are each kept at their best. The second play is worse in
// all of them and must lower none. The third repeats 3000 and 10 exactly, which is no record, so
// the comparison has to be strict.
TEST(PlaySessionReward, BestResultsOnlyRiseAndATieIsNoRecord) {
    PlayWorld world;
    auto first = world.Clear(11, 3000, 10);
    EXPECT_TRUE(first->UpdateScoreCount());
    EXPECT_TRUE(first->UpdateComboCount());

    world.useCase->Create(11);
    world.Judge(1000, 3, 3, {NoteResult::Miss});
    const auto worse = world.useCase->FinishAndReward();
    EXPECT_FALSE(worse->UpdateScoreCount());
    EXPECT_FALSE(worse->UpdateComboCount());
    const auto& best = world.stages->Variant(11);
    EXPECT_EQ(best.BestScore(), 3000);
    EXPECT_EQ(best.MaxCombo(), 10);
    EXPECT_EQ(best.BestRank(), ScoreRank::S);
    EXPECT_TRUE(best.IsFullComboAchieved());
    EXPECT_TRUE(best.AllFantastic());

    const auto tie = world.Clear(11, 3000, 10);
    EXPECT_FALSE(tie->UpdateScoreCount());
    EXPECT_FALSE(tie->UpdateComboCount());
}

// One row of the full combo table. The five counts add up to 10, the number of notes in the chart,
// since each note has a judgement here.
struct ComboRow {
    const char* name;
    std::vector<NoteResult> judgements;  // the first notes; the rest are Perfect
    int endCombo;
    bool fullCombo;
    bool allFantastic;
    std::array<int, 5> counts;  // Perfect, Great, Good, Bad, Miss
};

class FullCombo : public testing::TestWithParam<ComboRow> {};

// Score and second argument are the same for all rows, so only the judgements and the end combo
// decide the outcome. The marks are checked twice, on the result and on the stored record, which
// starts without them and so must equal this one play.
TEST_P(FullCombo, CountsAndMarks) {
    const auto& row = GetParam();
    PlayWorld world;
    world.useCase->Create(11);
    world.Judge(2500, 10, row.endCombo, row.judgements);
    const auto result = world.useCase->FinishAndReward();
    EXPECT_EQ(result->IsFullCombo(), row.fullCombo);
    EXPECT_EQ(result->IsAllFantastic(), row.allFantastic);
    EXPECT_EQ((std::array<int, 5>{result->PerfectCount(), result->GreatCount(), result->GoodCount(), result->BadCount(),
                                  result->MissCount()}),
              row.counts);
    EXPECT_EQ(world.stages->Variant(11).IsFullComboAchieved(), row.fullCombo);
    EXPECT_EQ(world.stages->Variant(11).AllFantastic(), row.allFantastic);
}

// One Great keeps the full combo but loses the all-Perfect mark, so the two marks must be worked
// out separately. The name function puts the row's name into the test name, so names must be
// unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, FullCombo,
    testing::Values(ComboRow{"AllPerfect", {}, 10, true, true, {10, 0, 0, 0, 0}},
                    ComboRow{"OneGreatIsNotAllPerfect", {NoteResult::Great}, 10, true, false, {9, 1, 0, 0, 0}},
                    ComboRow{"BrokenCombo", {NoteResult::Good}, 9, false, false, {9, 0, 1, 0, 0}},
                    ComboRow{"EveryJudgementCounted",
                             {NoteResult::Great, NoteResult::Good, NoteResult::Bad, NoteResult::Miss},
                             6,
                             false,
                             false,
                             {6, 1, 1, 1, 1}}),
    [](const testing::TestParamInfo<ComboRow>& row) { return row.param.name; });

// The first of the ten notes keeps the result None. It must not be turned into a Miss, which would
// make the sum 10, and it costs the full combo. The finish still succeeds, with one warning.
TEST(PlaySessionReward, AnUnjudgedNoteIsNotCountedAndWarned) {
    PlayWorld world;
    world.useCase->Create(11);
    world.Judge(2000, 9, 9, {NoteResult::None});
    const auto result = world.useCase->FinishAndReward();
    EXPECT_EQ(result->PerfectCount() + result->MissCount(), 9);
    EXPECT_FALSE(result->IsFullCombo());
    EXPECT_EQ(world.warnings, (std::vector<std::string>{"Note Result is None!!"}));
}

// Experience, best results and unlocks all change in this finish, yet they must reach the save in
// a single write. The event order is fixed as well: character variants, then stages, then the
// clear, whose last number is the combo of 8.
TEST(PlaySessionReward, WritesTheSaveOnceAndSendsUnlocksBeforeTheClear) {
    PlayWorld world;
    world.characters->characters[0].SetExp(14);
    world.useCase->Create(11);
    world.Judge(2000, 8, 8);
    world.save->writes = 0;
    world.useCase->FinishAndReward();
    EXPECT_EQ(world.save->writes, 1);
    // S: +4 experience reaches 18 (variants 2 and 3) and 4 stars (stage 2).
    EXPECT_EQ(world.analytics->events,
              (Events{"play_stage 11 1 False", "unlock_character_variant 2", "unlock_character_variant 3",
                      "unlock_music_stage 2", "clear_stage 11 2000 4 8"}));
    EXPECT_EQ(world.sessions->result->Score(), 2000);
}

// Giving variant 3 in advance leaves variant 2 as the only one missing. The completed flag is set
// on the user in memory, which is what keeps the second clear from reporting it again.
TEST(PlaySessionReward, UnitCompletionIsReportedOnceTheUserIsSaved) {
    PlayWorld world;
    world.characters->CreateCharacterVariant(3);
    world.characters->characters[0].SetExp(14);
    world.Clear(11, 1200);  // 17 exp unlocks variant 2, the last one
    EXPECT_TRUE(world.sessions->unitComplete);
    EXPECT_TRUE(world.users->GetCurrentUser()->UnitCompleted());
    EXPECT_EQ(world.users->updates, 0);  // the result screen writes the user

    world.Clear(11, 1200);
    EXPECT_FALSE(world.sessions->unitComplete);

    // Quit before the user was written: the next start reports it again.
    world.users->FetchUser(1);
    // Fetching the user dropped the unsaved flag, so this clear finds the unit complete but
    // unmarked. After UpdateUser the flag survives the next fetch, and the last clear stays
    // silent.
    world.Clear(11, 1200);
    EXPECT_TRUE(world.sessions->unitComplete);
    world.users->UpdateUser(*world.users->GetCurrentUser());
    world.users->FetchUser(1);
    world.Clear(11, 1200);
    EXPECT_FALSE(world.sessions->unitComplete);
}

// Both lookups of owned records have to succeed before either record is changed. The first block
// fails on the stage and checks that the character gained nothing; the second fails on the
// character and checks that the stage kept its score. With changes made between the lookups, one
// of them would leave a half-applied reward.
TEST(PlaySessionReward, FailsCleanlyWhenWhatWasPlayedIsNotOwned) {
    {
        PlayWorld world;
        // Create accepts a stage the user doesn't own; ownership is checked only at the finish.
        world.useCase->Create(21);  // stage 2 is not unlocked
        world.Judge(2000, 10, 10);
        world.save->writes = 0;
        try {
            world.useCase->FinishAndReward();
            FAIL() << "expected an error";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "owned music stage variant not found : 21");
        }
        EXPECT_EQ(world.Exp(1), 0);
        EXPECT_EQ(world.save->writes, 0);
        EXPECT_EQ(world.sessions->result, nullptr);
    }
    {
        PlayWorld world;
        world.useCase->Create(11);
        world.Judge(2000, 10, 10);
        // The first entry is character 1, the one being played. It is removed after Create so that
        // the play itself starts normally.
        world.characters->characters.erase(world.characters->characters.begin());
        try {
            world.useCase->FinishAndReward();
            FAIL() << "expected an error";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "owned character not found : 1");
        }
        EXPECT_EQ(world.stages->Variant(11).BestScore(), 0);
        EXPECT_EQ(world.analytics->events.size(), 1u);
    }
    {
        // No session exists here, which is a wrong order of calls and so a logic_error, not the
        // runtime_error of missing data.
        PlayWorld world;
        EXPECT_THROW(world.useCase->FinishAndReward(), std::logic_error);
    }
}

}  // namespace
}  // namespace Velmora
