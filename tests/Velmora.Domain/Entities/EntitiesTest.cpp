/*
 * Pins down the rules that the user, character and stage variant entities keep when their state
 * changes. Progress moves one way: the tutorial steps forward until done, experience and best
 * results do not fall, and full combo flags stay set. The tests build entities directly, call
 * their operations and read the state back, with no storage involved. A last test covers looking
 * up an entity by id in a list of shared pointers.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

#include "Velmora.Domain/Entities/Character.h"
#include "Velmora.Domain/Entities/MusicStageVariant.h"
#include "Velmora.Domain/Entities/User.h"

namespace Velmora {
namespace {

// Only the status matters to the tutorial test; the other arguments are fillers.
User UserAt(UserTutorialStatus status) {
    return User(1, status, 1, false, "");
}

// Each row takes a single step from its starting status. Done maps to itself, so a surplus call is
// harmless, and a value outside the enum restarts at Prologue instead of being counted onward.
TEST(UserTest, TutorialStepsForwardAndStopsAtDone) {
    struct Case {
        UserTutorialStatus from;
        UserTutorialStatus to;
    };
    const Case cases[] = {
        {UserTutorialStatus::Prologue, UserTutorialStatus::CharacterSelect},
        {UserTutorialStatus::CharacterSelect, UserTutorialStatus::PlayingTutorial},
        {UserTutorialStatus::PlayingTutorial, UserTutorialStatus::Done},
        {UserTutorialStatus::Done, UserTutorialStatus::Done},
        // A value no status has, as a foreign save may hold.
        {static_cast<UserTutorialStatus>(5), UserTutorialStatus::Prologue},
        {static_cast<UserTutorialStatus>(-1), UserTutorialStatus::Prologue},
    };
    for (const auto& c : cases) {
        auto user = UserAt(c.from);
        user.TutorialOnNext();
        // The status is streamed as a number so that a failing row can be told from the others,
        // including those whose value has no enumerator.
        EXPECT_EQ(user.TutorialStatus(), c.to) << static_cast<int>(c.from);
        EXPECT_EQ(user.IsTutorialDone(), c.to == UserTutorialStatus::Done);
    }
}

// Each operation must change its own field and leave the id alone. The starting values differ from
// the expected ones, so an operation that did nothing would fail.
TEST(UserTest, ChangesOnlyThroughItsOperations) {
    User user(1, UserTutorialStatus::Prologue, 1, false, "1.0.0");
    user.ChangeCharacter(42);  // any id; ownership is the selection screens' business
    user.UnitComplete();
    user.MarkReleaseNote("1.1.0");
    EXPECT_EQ(user.SelectedCharacterVariantId(), 42);
    EXPECT_TRUE(user.UnitCompleted());
    EXPECT_EQ(user.CheckedLatestReleaseNote(), "1.1.0");
    EXPECT_EQ(user.Id(), 1);
}

TEST(CharacterTest, AddExpAccumulates) {
    Character character(3, 7, 10);
    character.AddExp(4);
    character.AddExp(0);
    EXPECT_EQ(character.Exp(), 14);
}

// Experience only grows; at the largest value it stays there instead of wrapping to a negative
// number that would then be saved.
TEST(CharacterTest, ExperienceStopsAtTheLargestValue) {
    constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();
    // The rows surround the limit: Max - 2 has room for only 2 of the 5 gained and is clamped, Max
    // - 5 lands exactly on Max, and a gain of 0 at Max stays there. The last row shows that
    // ordinary sums are untouched.
    const struct {
        std::int32_t exp;
        std::int32_t gained;
        std::int32_t after;
    } cases[] = {{Max, 5, Max}, {Max - 2, 5, Max}, {Max - 5, 5, Max}, {Max, 0, Max}, {10, 5, 15}};
    for (const auto& c : cases) {
        Character character(1, 1, c.exp);
        character.AddExp(c.gained);
        EXPECT_EQ(character.Exp(), c.after) << c.exp << " + " << c.gained;
    }
}

// Each row is a sequence of plays; best results must never fall.
TEST(MusicStageVariantTest, BestResultsOnlyRise) {
    struct Play {
        ScoreRank rank;
        int score;
        int combo;
    };
    struct Case {
        std::vector<Play> plays;
        ScoreRank rank;
        int score;
        int combo;
        bool completed;
    };
    // Rank, score and combo are kept independently, so the bests may come from different plays:
    // A/800/50 followed by B/900/40 leaves A, 900 and 50. The empty row fixes the starting values,
    // and negative results cannot pull score or combo below 0. Completion is expected for SS but
    // not for S.
    const std::vector<Case> cases = {
        {{}, ScoreRank::F, 0, 0, false},
        {{{ScoreRank::A, 800, 50}, {ScoreRank::B, 900, 40}}, ScoreRank::A, 900, 50, false},
        {{{ScoreRank::A, 800, 50}, {ScoreRank::S, 700, 60}}, ScoreRank::S, 800, 60, false},
        {{{ScoreRank::SS, 1000, 99}, {ScoreRank::F, 0, 0}}, ScoreRank::SS, 1000, 99, true},
        {{{ScoreRank::C, -5, -1}}, ScoreRank::C, 0, 0, false},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // A fresh variant for each row keeps one row's bests out of the next.
        MusicStageVariant variant;
        for (const auto& play : cases[i].plays) {
            variant.UpdateBestRank(play.rank);
            variant.UpdateBestScore(play.score);
            variant.UpdateMaxCombo(play.combo);
        }
        EXPECT_EQ(variant.BestRank(), cases[i].rank) << "case " << i;
        EXPECT_EQ(variant.BestScore(), cases[i].score) << "case " << i;
        EXPECT_EQ(variant.MaxCombo(), cases[i].combo) << "case " << i;
        EXPECT_EQ(variant.Completed(), cases[i].completed) << "case " << i;
    }
}

// The call itself records a full combo, whatever its argument. The argument only decides whether
// the all-fantastic flag is set too, and a later false does not clear that flag.
TEST(MusicStageVariantTest, FullComboFlagsStayOnceSet) {
    MusicStageVariant variant;
    variant.FullComboAchieved(true);
    variant.FullComboAchieved(false);
    EXPECT_TRUE(variant.IsFullComboAchieved());
    EXPECT_TRUE(variant.AllFantastic());

    MusicStageVariant plain;
    plain.FullComboAchieved(false);
    EXPECT_TRUE(plain.IsFullComboAchieved());
    EXPECT_FALSE(plain.AllFantastic());
}

// Id 2 appears twice, with master ids 10 and 30, so getting 10 proves that the earlier entry wins.
// An id that is not in the list gives a null pointer, which callers have to check.
TEST(IdentifiableTest, FirstWithIdTakesTheFirstInListOrder) {
    const std::vector<std::shared_ptr<ICharacter>> list = {
        std::make_shared<Character>(2, 10, 0),
        std::make_shared<Character>(1, 20, 0),
        std::make_shared<Character>(2, 30, 0),
    };
    // Fatal on failure, because the next line dereferences the result.
    ASSERT_NE(FirstWithId(list, 2), nullptr);
    EXPECT_EQ(FirstWithId(list, 2)->MstCharacterId(), 10);
    EXPECT_EQ(FirstWithId(list, 5), nullptr);
}

}  // namespace
}  // namespace Velmora
