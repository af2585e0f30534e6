/*
 * Checks the parts a chart is made of: a note with its time window and result, a group that moves
 * a cursor through its notes, and a lane that hands out its notes one after another. Groups and
 * lanes work on raw pointers to notes that the tests own, so a judgement made through a group is
 * visible on the note itself. A lane needs its notes set and then a Reset before it has a current
 * note.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Velmora.Domain/Score/BasicNote.h"
#include "Velmora.Domain/Score/NoteGroup.h"
#include "Velmora.Domain/Score/SimpleLane.h"

namespace Velmora {
namespace {

// Notes at the given exact times with the default windows (Bad 0.132 s).
std::vector<std::unique_ptr<BasicNote>> MakeNotes(std::vector<float> times) {
    std::vector<std::unique_ptr<BasicNote>> notes;
    for (float time : times) {
        notes.push_back(std::make_unique<BasicNote>(time, PlayerScoreWindow{}));
    }
    return notes;
}

// The pointers are borrowed: the vector passed in has to outlive the group or lane built from
// them.
std::vector<INote*> Pointers(const std::vector<std::unique_ptr<BasicNote>>& notes) {
    std::vector<INote*> pointers;
    for (const auto& note : notes) {
        pointers.push_back(note.get());
    }
    return pointers;
}

// 0.25 is exact in binary, so the bounds 0.75 and 1.25 can be compared without a tolerance.
TEST(BasicNote, SpanIsTheBadWindowAroundTheExactTime) {
    PlayerScoreWindow window;
    window.BadTime = 0.25f;
    const BasicNote note(1.0f, window);
    EXPECT_EQ(note.StartTime(), 1.0f - 0.25f);
    EXPECT_EQ(note.EndTime(), 1.0f + 0.25f);
    EXPECT_EQ(note.Result(), NoteResult::None);
    EXPECT_FALSE(note.IsProcessed());
}

// A second result replaces the first, so a note doesn't protect itself from being judged twice.
TEST(BasicNote, SetResultOverwritesAndReturnsTheNewValue) {
    BasicNote note(1.0f, PlayerScoreWindow{});
    EXPECT_EQ(note.SetResult(NoteResult::Good), NoteResult::Good);
    EXPECT_TRUE(note.IsProcessed());
    EXPECT_EQ(note.SetResult(NoteResult::Miss), NoteResult::Miss);
    EXPECT_EQ(note.Result(), NoteResult::Miss);
}

// Way points are the notes between Start and End, counted as size minus 2. A single note therefore
// gives -1, a long note of two gives 0.
TEST(NoteGroup, SingleNoteIsStartAndEndAndNeverAdvances) {
    auto notes = MakeNotes({1.0f});
    NoteGroup group(Pointers(notes));
    EXPECT_EQ(&group.Start(), notes[0].get());
    EXPECT_EQ(&group.End(), notes[0].get());
    EXPECT_EQ(group.WayPointCount(), -1);
    EXPECT_FALSE(group.Advance());
    EXPECT_EQ(&group.Current(), notes[0].get());
    EXPECT_EQ(group.StartTime(), notes[0]->StartTime());
    EXPECT_EQ(group.EndTime(), notes[0]->EndTime());
}

TEST(NoteGroup, CursorStopsOnEndAndNeighboursAreClamped) {
    auto notes = MakeNotes({1.0f, 2.0f, 3.0f});
    NoteGroup group(Pointers(notes));
    EXPECT_EQ(group.WayPointCount(), 1);
    EXPECT_EQ(&group.Previous(), notes[0].get());  // fresh cursor: clamped to Start
    EXPECT_EQ(&group.Next(), notes[1].get());

    // Advance returns true as long as the cursor moved. Two calls reach the third note, and the
    // next returns false and leaves the cursor on End instead of running past it.
    EXPECT_TRUE(group.Advance());
    EXPECT_TRUE(group.Advance());
    EXPECT_EQ(&group.Current(), notes[2].get());
    EXPECT_EQ(&group.Next(), notes[2].get());  // on End: clamped to End
    EXPECT_EQ(&group.Previous(), notes[1].get());
    EXPECT_FALSE(group.Advance());
    EXPECT_EQ(&group.Current(), notes[2].get());

    group.Reset();
    EXPECT_EQ(&group.Current(), notes[0].get());
    EXPECT_EQ(group.StartTime(), notes[0]->StartTime());
    EXPECT_EQ(group.EndTime(), notes[2]->EndTime());
}

TEST(NoteGroup, LongNoteReachesEndAfterOneAdvance) {
    auto notes = MakeNotes({1.0f, 2.0f});
    NoteGroup group(Pointers(notes));
    EXPECT_EQ(group.WayPointCount(), 0);
    EXPECT_TRUE(group.Advance());
    EXPECT_EQ(&group.Current(), &group.End());
    EXPECT_FALSE(group.Advance());
}

// After one Advance the result lands on the second note only. Iteration still begins at the first
// note, so walking a group gives the same list wherever the cursor stands.
TEST(NoteGroup, SetResultJudgesTheCurrentNoteAndEnumerationIgnoresTheCursor) {
    auto notes = MakeNotes({1.0f, 2.0f, 3.0f});
    NoteGroup group(Pointers(notes));
    group.Advance();
    EXPECT_EQ(group.SetResult(NoteResult::Great), NoteResult::Great);
    EXPECT_EQ(notes[1]->Result(), NoteResult::Great);
    EXPECT_EQ(notes[0]->Result(), NoteResult::None);

    std::vector<INote*> seen(group.begin(), group.end());
    EXPECT_EQ(seen, Pointers(notes));
    EXPECT_EQ(group.size(), 3u);
}

// Start, End and Current return references, so a group without notes would have nothing to refer
// to.
TEST(NoteGroup, RefusesAnEmptyGroup) {
    EXPECT_THROW(NoteGroup(std::vector<INote*>{}), std::invalid_argument);
}

TEST(SimpleLane, HasNoCurrentNoteBeforeResetOrWhenEmpty) {
    auto notes = MakeNotes({1.0f});
    SimpleLane lane;
    lane.SetTapKeyTriggers(Pointers(notes));
    EXPECT_EQ(lane.Current(), nullptr);  // made with the cursor before the first note
    lane.Reset();
    EXPECT_EQ(lane.Current(), notes[0].get());

    // With no notes, even Reset leaves Current at null, so callers must check for it.
    SimpleLane empty;
    empty.Reset();
    EXPECT_EQ(empty.Current(), nullptr);
}

// With the default window of 0.132 s the first two notes open at 1.868 s and 0.868 s, and the wide
// one at 2.2 - 1.5 = 0.7 s. The expected order is therefore the reverse of the input.
TEST(SimpleLane, OrdersByOpeningOfTheWindowNotByExactTime) {
    auto notes = MakeNotes({2.0f, 1.0f});
    PlayerScoreWindow wide;
    wide.BadTime = 1.5f;
    notes.push_back(std::make_unique<BasicNote>(2.2f, wide));  // opens at 0.7 s, first of all
    SimpleLane lane;
    lane.SetTapKeyTriggers(Pointers(notes));
    EXPECT_EQ(lane.Scorables(), (std::vector<INote*>{notes[2].get(), notes[1].get(), notes[0].get()}));
}

// All three open at the same moment, so the sort has to be stable to keep them in the order given.
TEST(SimpleLane, KeepsChartOrderForWindowsThatOpenTogether) {
    auto notes = MakeNotes({1.0f, 1.0f, 1.0f});
    SimpleLane lane;
    lane.SetTapKeyTriggers(Pointers(notes));
    EXPECT_EQ(lane.Scorables(), Pointers(notes));
}

// Unlike a group, which stops on its last note, a lane moves past it and then has no current note.
// Further calls change nothing, and Reset goes back to the first note.
TEST(SimpleLane, AdvancingPastTheEndStaysEmpty) {
    auto notes = MakeNotes({1.0f, 2.0f});
    SimpleLane lane;
    lane.SetTapKeyTriggers(Pointers(notes));
    lane.Reset();
    lane.Advance();
    EXPECT_EQ(lane.Current(), notes[1].get());
    for (int i = 0; i < 5; ++i) {
        lane.Advance();
        EXPECT_EQ(lane.Current(), nullptr);
    }
    lane.Reset();
    EXPECT_EQ(lane.Current(), notes[0].get());
}

// Setting the notes again must replace the list, not append to it. Dispose empties both lists but
// leaves the notes to their owners here.
TEST(SimpleLane, SecondTriggerArrayReplacesTheFirst) {
    auto first = MakeNotes({1.0f, 2.0f});
    auto second = MakeNotes({3.0f});
    SimpleLane lane;
    lane.SetTapKeyTriggers(Pointers(first));
    lane.SetTapKeyTriggers(Pointers(second));
    EXPECT_EQ(lane.Scorables(), Pointers(second));
    EXPECT_EQ(lane.TapKeyTriggers(), Pointers(second));

    lane.Dispose();
    EXPECT_TRUE(lane.Scorables().empty());
    EXPECT_TRUE(lane.TapKeyTriggers().empty());
}

}  // namespace
}  // namespace Velmora
