#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "ChartText.h"
#include "Velmora.Data/Score/UniformNoteScorer.h"
#include "Velmora.Domain/Score/ScoreRunner.h"

namespace Velmora::Data {
namespace {

using R = NoteResult;

// Charts below run at 60 BPM with 4 lines per beat: "num" 4 is 1 s, "num" 5 is 1.25 s.
// Default windows: Bad 0.132 s, Good 0.099 s, Great 0.066 s, Perfect 0.033 s.
std::string Chart(const std::string& notes) {
    return R"({"maxBlock":6,"BPM":60,"offset":0,"notes":[)" + notes + "]}";
}

ScoreResult Judged(int lane, NoteResult result, int line, NoteAttributes attributes = NoteAttributes::None) {
    return {lane, result, attributes, line};
}

class ScoreRunnerTest : public testing::Test {
protected:
    void Load(const std::string& notes, const PlayerScoreWindowSettings& windows = {}) {
        chart = Testing::ChartFrom(Chart(notes), windows);
        runner.InitScore(chart, std::make_shared<UniformNoteScorer>(windows));
    }

    // A finger landing on a lane, as the input layer reports it.
    InputResult Press(int lane, float time) {
        runner.RegisterPress(lane, time);
        return runner.StartPressLane(lane, time);
    }

    NoteResult Release(int lane, float time) {
        runner.ReleasePressLane(lane, time);
        return runner.StopPressLane(lane, time);
    }

    bool IsHeld(const INoteGroup* group) const {
        for (const auto& holder : runner.TrackingLongNotes()) {
            if (holder->Notes == group) {
                return true;
            }
        }
        return false;
    }

    bool IsFollowed(const INoteGroup* group) const {
        for (const auto& holder : runner.FollowedLongNotes()) {
            if (holder->Notes == group) {
                return true;
            }
        }
        return false;
    }

    INoteGroup* Group(std::size_t index) const { return chart->LongNotes().at(index); }
    INote& NoteOf(std::size_t group, std::size_t note) const { return *Group(group)->Notes().at(note); }

    std::shared_ptr<IScore> chart;
    ScoreRunner runner;
};

TEST_F(ScoreRunnerTest, TickWithoutAChartReportsNothing) {
    ScoreRunner empty;
    EXPECT_TRUE(empty.Tick(1.0f).empty());
    std::vector<ScoreResult> kept{Judged(0, R::Perfect, 4)};
    empty.Tick(1.0f, kept);
    EXPECT_TRUE(kept.empty());
    EXPECT_EQ(empty.StartPressLane(0, 1.0f), InputResult{});
    EXPECT_EQ(empty.FlickLane(0, 1.0f, NoteDirection::Up), InputResult{});
    EXPECT_EQ(empty.StopPressLane(0, 1.0f), R::None);
}

TEST_F(ScoreRunnerTest, TapAtItsExactTime) {
    Load(R"({"LPB":4,"num":4,"block":2})");
    const InputResult answer = Press(2, 1.0f);
    EXPECT_EQ(answer, (InputResult{R::Perfect, Group(0), 1, 2, NoteDirection::None}));
    EXPECT_EQ(runner.Tick(1.01f), (std::vector<ScoreResult>{Judged(2, R::Perfect, 4)}));
    EXPECT_TRUE(runner.Tick(2.0f).empty());
}

TEST_F(ScoreRunnerTest, TapTooEarlyJudgesNothing) {
    Load(R"({"LPB":4,"num":4,"block":0})");
    const InputResult answer = Press(0, 0.8f);
    EXPECT_EQ(answer.Result, R::None);
    EXPECT_EQ(answer.Hit, Group(0));  // the lane's current group, though nothing was judged
    EXPECT_EQ(answer.ScoredNoteType, 1);
    EXPECT_TRUE(runner.Tick(0.8f).empty());
    EXPECT_FALSE(NoteOf(0, 0).IsProcessed());
    EXPECT_EQ(Press(0, 1.0f).Result, R::Perfect);
}

TEST_F(ScoreRunnerTest, PressJudgesOnlyTheLanesCurrentNote) {
    // Notes at 1.0 s and 1.1 s; a press at 1.1 s is matched to the first (0.1 s late: Bad).
    Load(R"({"LPB":40,"num":40,"block":0},{"LPB":40,"num":44,"block":0})");
    EXPECT_EQ(Press(0, 1.1f).Result, R::Bad);
    EXPECT_EQ(NoteOf(0, 0).Result(), R::Bad);
    EXPECT_FALSE(NoteOf(1, 0).IsProcessed());
}

TEST_F(ScoreRunnerTest, FlickNotes) {
    // Lane 0: an Up flick at 1 s. Lane 1: a Right flick at 1 s. Lane 2: an Up flick at 1 s.
    Load(R"({"LPB":4,"num":4,"block":0,"direction":1},
            {"LPB":4,"num":4,"block":1,"direction":3},
            {"LPB":4,"num":4,"block":2,"direction":1})");
    EXPECT_EQ(Press(0, 1.0f).Result, R::None);  // a press does not judge a flick note
    EXPECT_EQ(runner.FlickLane(0, 1.0f, NoteDirection::Left),
              (InputResult{R::Perfect, Group(0), 1, 0, NoteDirection::Up}));
    EXPECT_EQ(runner.FlickLane(1, 1.0f, NoteDirection::Right), InputResult{});
    EXPECT_EQ(Press(1, 1.0f).Result, R::None);
    EXPECT_EQ(runner.FlickLane(6, 1.0f, NoteDirection::Up), InputResult{});
    EXPECT_EQ(runner.FlickLane(-1, 1.0f, NoteDirection::Up), InputResult{});
    EXPECT_EQ(runner.FlickLane(2, 1.1f, NoteDirection::Up).Result, R::Bad);

    EXPECT_EQ(runner.Tick(1.1f), (std::vector<ScoreResult>{Judged(0, R::Perfect, 4), Judged(2, R::Bad, 4)}));
    // The Right flick can only pass.
    EXPECT_EQ(runner.Tick(1.2f), (std::vector<ScoreResult>{Judged(1, R::Miss, 4)}));
}

TEST_F(ScoreRunnerTest, PressOnALaneOutsideTheChartJudgesNothing) {
    Load(R"({"LPB":4,"num":4,"block":0})");
    EXPECT_EQ(runner.StartPressLane(6, 1.0f), InputResult{});
    EXPECT_EQ(runner.StartPressLane(-1, 1.0f), InputResult{});
    runner.RegisterPress(-1, 1.0f);
    runner.RegisterPress(6, 1.0f);
    runner.Tick(1.0f);
    EXPECT_TRUE(runner.RegisteredLanePress().empty());
}

TEST_F(ScoreRunnerTest, TickOrdersInputJudgementsBeforePassedNotes) {
    Load(R"({"LPB":4,"num":4,"block":0},{"LPB":4,"num":5,"block":5,"attributes":1})");
    Press(5, 1.25f);
    EXPECT_EQ(runner.Tick(1.25f),
              (std::vector<ScoreResult>{Judged(5, R::Perfect, 5, NoteAttributes::Skill), Judged(0, R::Miss, 4)}));
}

TEST_F(ScoreRunnerTest, PassedNotesAreMissedOnceInTheFirstTickAfterTheirWindow) {
    Load(R"({"LPB":4,"num":4,"block":3},{"LPB":4,"num":5,"block":3})");
    EXPECT_TRUE(runner.Tick(1.0f + 0.132f).empty());  // the Bad window is still open
    EXPECT_EQ(runner.Tick(1.2f), (std::vector<ScoreResult>{Judged(3, R::Miss, 4)}));
    EXPECT_EQ(runner.Tick(2.0f), (std::vector<ScoreResult>{Judged(3, R::Miss, 5)}));
    EXPECT_TRUE(runner.Tick(3.0f).empty());
}

struct PressCase {
    std::string name;
    std::vector<std::pair<char, float>> frame;  // 'p' register press, 'r' release
    bool heldBefore;
    bool heldAfter;
};

class HeldLanes : public testing::TestWithParam<PressCase> {};

TEST_P(HeldLanes, FollowTheFramesPressesAndReleases) {
    ScoreRunner runner;
    runner.InitScore(Testing::ChartFrom(Chart("")), std::make_shared<UniformNoteScorer>());
    if (GetParam().heldBefore) {
        runner.RegisterPress(1, 0.5f);
        runner.Tick(0.5f);
    }
    for (const auto& [kind, time] : GetParam().frame) {
        kind == 'p' ? runner.RegisterPress(1, time) : runner.ReleasePressLane(1, time);
    }
    runner.Tick(1.0f);
    EXPECT_EQ(runner.RegisteredLanePress().size(), GetParam().heldAfter ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    OneFrame, HeldLanes,
    testing::Values(PressCase{"Press", {{'p', 0.9f}}, false, true},
                    PressCase{"TwoPressesRegisterOnce", {{'p', 0.9f}, {'p', 0.9f}}, false, true},
                    PressCase{"LaterSecondPressStillOneLane", {{'p', 0.9f}, {'p', 0.95f}}, false, true},
                    PressCase{"PressThenRelease", {{'p', 0.9f}, {'r', 0.95f}}, false, false},
                    PressCase{"ReleaseThenPressAgain", {{'r', 0.9f}, {'p', 0.95f}}, true, true},
                    PressCase{"Release", {{'r', 0.9f}}, true, false}, PressCase{"HeldAcrossFrames", {}, true, true}),
    [](const auto& test) { return test.param.name; });

// Long note on lane 0, head at 1 s, end at 2 s.
//   t:   1.0          1.5            2.0  2.01
//        |head========|==============|end |
//        press                      release
constexpr const char* kLongNote = R"({"LPB":4,"num":4,"block":0,"type":2,"notes":[{"LPB":4,"num":8,"block":0}]})";

TEST_F(ScoreRunnerTest, LongNoteHeldToItsEnd) {
    Load(kLongNote);
    EXPECT_EQ(Press(0, 1.0f), (InputResult{R::Perfect, Group(0), 2, 0, NoteDirection::None}));
    EXPECT_EQ(runner.Tick(1.0f), (std::vector<ScoreResult>{Judged(0, R::Perfect, 4)}));
    EXPECT_TRUE(IsHeld(Group(0)));
    EXPECT_TRUE(IsFollowed(Group(0)));

    EXPECT_TRUE(runner.Tick(1.5f).empty());
    EXPECT_EQ(Release(0, 2.01f), R::Perfect);
    EXPECT_FALSE(IsHeld(Group(0)));
    EXPECT_FALSE(IsFollowed(Group(0)));
    EXPECT_EQ(runner.Tick(2.02f), (std::vector<ScoreResult>{Judged(0, R::Perfect, 8)}));
    // Recording the release's judgement follows the group again until its span has passed.
    EXPECT_TRUE(IsHeld(Group(0)));
    EXPECT_TRUE(IsFollowed(Group(0)));
    EXPECT_TRUE(runner.Tick(3.0f).empty());
    EXPECT_FALSE(IsHeld(Group(0)));
    EXPECT_FALSE(IsFollowed(Group(0)));
}

TEST_F(ScoreRunnerTest, LongNoteLetGoHalfWay) {
    Load(kLongNote);
    Press(0, 1.0f);
    runner.Tick(1.0f);
    EXPECT_EQ(Release(0, 1.5f), R::Miss);
    EXPECT_EQ(runner.Tick(1.5f), (std::vector<ScoreResult>{Judged(0, R::Miss, 8)}));
    EXPECT_TRUE(runner.Tick(3.0f).empty());
}

TEST_F(ScoreRunnerTest, LongNoteHeldPastItsEndIsMissedThere) {
    Load(kLongNote);
    Press(0, 1.0f);
    runner.Tick(1.0f);
    EXPECT_TRUE(runner.Tick(2.1f).empty());
    EXPECT_EQ(runner.Tick(2.2f), (std::vector<ScoreResult>{Judged(0, R::Miss, 8)}));
    EXPECT_EQ(Release(0, 2.3f), R::None);
    EXPECT_TRUE(runner.Tick(2.3f).empty());
}

TEST_F(ScoreRunnerTest, LongNoteWhoseHeadPassesUnhit) {
    // End far away: its Long window is closed, so head and end go in one tick.
    Load(kLongNote);
    EXPECT_EQ(runner.Tick(1.14f), (std::vector<ScoreResult>{Judged(0, R::Miss, 4), Judged(0, R::Miss, 8)}));
    EXPECT_TRUE(runner.Tick(3.0f).empty());
}

TEST_F(ScoreRunnerTest, LongNoteWhoseHeadPassesWhileItsEndIsOpen) {
    // Head at 1 s, end at 1.25 s: at 1.14 s the end's window is open, so the end waits.
    Load(R"({"LPB":4,"num":4,"block":0,"type":2,"notes":[{"LPB":4,"num":5,"block":1}]})");
    EXPECT_EQ(runner.Tick(1.14f), (std::vector<ScoreResult>{Judged(0, R::Miss, 4)}));
    EXPECT_TRUE(runner.Tick(1.3f).empty());
    EXPECT_EQ(runner.Tick(1.4f), (std::vector<ScoreResult>{Judged(1, R::Miss, 5)}));
    EXPECT_TRUE(runner.Tick(3.0f).empty());
}

TEST_F(ScoreRunnerTest, LostFingerIsReleasedOneFrameAfterTheHalfIsLetGo) {
    // Long note on lane 0, end at 2 s. The finger leaves at 1.9 s without a StopPressLane:
    // the tick at 1.95 s drops the held lane, the tick at 1.96 s releases the note at
    // 1.96 + 1/60 s, 0.023 s before the end: Perfect (at 1.96 s it would be Great).
    Load(kLongNote);
    Press(0, 1.0f);
    runner.Tick(1.0f);
    runner.ReleasePressLane(0, 1.9f);
    EXPECT_TRUE(runner.Tick(1.95f).empty());
    EXPECT_TRUE(runner.RegisteredLanePress().empty());
    EXPECT_TRUE(IsHeld(Group(0)));
    EXPECT_EQ(runner.Tick(1.96f), (std::vector<ScoreResult>{Judged(0, R::Perfect, 8)}));
}

// Slide: head lane 1 at 1 s, way points lane 2 at 2 s and lane 3 at 3 s, end lane 3 at 4 s.
constexpr const char* kSlide = R"({"LPB":4,"num":4,"block":1,"type":2,"notes":[
    {"LPB":4,"num":8,"block":2},{"LPB":4,"num":12,"block":3},{"LPB":4,"num":16,"block":3}]})";

TEST_F(ScoreRunnerTest, SlideFollowedLaneByLane) {
    Load(kSlide);
    Press(1, 1.0f);
    runner.Tick(1.0f);
    // Lane 3 lies in the other half: it must be held before the slide crosses over.
    runner.RegisterPress(2, 1.9f);
    runner.RegisterPress(3, 1.9f);
    EXPECT_TRUE(runner.Tick(1.99f).empty());  // not before the way point's exact time
    EXPECT_EQ(runner.Tick(2.0f), (std::vector<ScoreResult>{Judged(2, R::Perfect, 8)}));
    EXPECT_TRUE(runner.Tick(2.99f).empty());
    EXPECT_EQ(runner.Tick(3.0f), (std::vector<ScoreResult>{Judged(3, R::Perfect, 12)}));
    EXPECT_TRUE(IsHeld(Group(0)));
    EXPECT_EQ(Release(3, 4.0f), R::Perfect);
    EXPECT_EQ(runner.Tick(4.0f), (std::vector<ScoreResult>{Judged(3, R::Perfect, 16)}));
    EXPECT_TRUE(runner.Tick(4.2f).empty());
    EXPECT_FALSE(IsFollowed(Group(0)));
}

TEST_F(ScoreRunnerTest, MissedWayPointDropsTheSlideUntilTheNextWayPointIsPickedUp) {
    Load(kSlide);
    Press(1, 1.0f);
    runner.Tick(1.0f);
    // Lane 2 is not held when the first way point comes.
    EXPECT_EQ(runner.Tick(2.0f), (std::vector<ScoreResult>{Judged(2, R::Miss, 8)}));
    EXPECT_FALSE(IsHeld(Group(0)));
    EXPECT_TRUE(IsFollowed(Group(0)));
    EXPECT_TRUE(runner.Tick(2.5f).empty());  // never judged again

    // Holding lane 3 from the second way point's time on picks the slide up.
    runner.RegisterPress(3, 2.95f);
    EXPECT_TRUE(runner.Tick(2.99f).empty());
    EXPECT_EQ(runner.Tick(3.0f), (std::vector<ScoreResult>{Judged(3, R::Perfect, 12)}));
    EXPECT_TRUE(IsHeld(Group(0)));
    EXPECT_EQ(Release(3, 4.0f), R::Perfect);
    EXPECT_EQ(runner.Tick(4.0f), (std::vector<ScoreResult>{Judged(3, R::Perfect, 16)}));
}

TEST_F(ScoreRunnerTest, SlideSurvivesWhileAnyLaneOfItsHalfIsHeld) {
    // Head lane 4 at 1 s, way point lane 3 at 2 s, end lane 5 at 3 s; the finger stays on lane 4.
    Load(R"({"LPB":4,"num":4,"block":4,"type":2,"notes":[{"LPB":4,"num":8,"block":3},{"LPB":4,"num":12,"block":5}]})");
    Press(4, 1.0f);
    runner.Tick(1.0f);
    EXPECT_TRUE(runner.Tick(1.5f).empty());
    EXPECT_TRUE(IsHeld(Group(0)));
}

TEST_F(ScoreRunnerTest, SlideIsLostWhenOnlyTheOtherHalfIsHeld) {
    // Head lane 2 at 1 s, way point lane 3 at 2 s, end lane 3 at 3 s: with the finger on lane 2
    // the current way point lies in the right half, so the slide is released at once (Miss).
    Load(R"({"LPB":4,"num":4,"block":2,"type":2,"notes":[{"LPB":4,"num":8,"block":3},{"LPB":4,"num":12,"block":3}]})");
    Press(2, 1.0f);
    EXPECT_EQ(runner.Tick(1.0f), (std::vector<ScoreResult>{Judged(2, R::Perfect, 4)}));
    EXPECT_TRUE(IsHeld(Group(0)));
    // The release is judged against the end, far off: Miss.
    EXPECT_EQ(runner.Tick(1.01f), (std::vector<ScoreResult>{Judged(3, R::Miss, 8)}));
    EXPECT_FALSE(IsHeld(Group(0)));
}

TEST_F(ScoreRunnerTest, HoldersOfOneGroupAreSeparateObjects) {
    // The slide of kSlide, then a long note on lane 3 from 5 s to 6 s.
    //  1. The head is hit: holder A, held and followed.
    //  2. The finger leaves; one frame later the slide is released on its first way point:
    //     Miss, A is no longer held but stays followed.
    //  3. A press on the second way point makes holder B, held only (the group is followed).
    //  4. Releasing the end removes B, which is not the followed holder: A stays followed, and
    //     recording the end's judgement makes a third holder, held only.
    //  5. Once the slide's span has passed nothing of it is held or followed any more, so the
    //     long note's release on lane 3 is judged.
    Load(std::string(kSlide) + R"(,{"LPB":4,"num":20,"block":3,"type":2,"notes":[{"LPB":4,"num":24,"block":3}]})");
    Press(1, 1.0f);
    runner.Tick(1.0f);
    runner.ReleasePressLane(1, 1.5f);
    EXPECT_TRUE(runner.Tick(1.5f).empty());
    EXPECT_EQ(runner.Tick(1.6f), (std::vector<ScoreResult>{Judged(2, R::Miss, 8)}));
    EXPECT_FALSE(IsHeld(Group(0)));
    EXPECT_TRUE(IsFollowed(Group(0)));

    EXPECT_EQ(Press(3, 3.0f).Result, R::Perfect);
    EXPECT_EQ(runner.Tick(3.0f), (std::vector<ScoreResult>{Judged(3, R::Perfect, 12)}));
    EXPECT_TRUE(IsHeld(Group(0)));
    EXPECT_EQ(runner.FollowedLongNotes().size(), 1u);
    EXPECT_NE(runner.TrackingLongNotes()[0], runner.FollowedLongNotes()[0]);

    EXPECT_EQ(Release(3, 4.0f), R::Perfect);
    EXPECT_FALSE(IsHeld(Group(0)));
    EXPECT_TRUE(IsFollowed(Group(0)));
    EXPECT_EQ(runner.Tick(4.0f), (std::vector<ScoreResult>{Judged(3, R::Perfect, 16)}));
    EXPECT_TRUE(runner.Tick(4.2f).empty());
    EXPECT_FALSE(IsHeld(Group(0)));
    EXPECT_FALSE(IsFollowed(Group(0)));

    EXPECT_EQ(Press(3, 5.0f).Result, R::Perfect);
    runner.Tick(5.0f);
    EXPECT_EQ(Release(3, 6.0f), R::Perfect);
}

TEST_F(ScoreRunnerTest, HitSingleNoteLingersUntilItsSpanHasPassed) {
    Load(R"({"LPB":4,"num":4,"block":0})");
    Press(0, 1.0f);
    runner.Tick(1.0f);
    EXPECT_TRUE(IsHeld(Group(0)));
    EXPECT_TRUE(IsFollowed(Group(0)));
    runner.Tick(1.132f);
    EXPECT_TRUE(IsFollowed(Group(0)));
    EXPECT_TRUE(runner.Tick(1.2f).empty());
    EXPECT_FALSE(IsFollowed(Group(0)));
    EXPECT_FALSE(IsHeld(Group(0)));
}

TEST_F(ScoreRunnerTest, NewChartStartsFromNothingHeld) {
    // The runner is given another chart, and the first is dropped, while a long note is held on
    // lane 0 and a tap on lane 3 waits for the next tick: nothing of the first play may reach
    // into the dropped chart any more.
    Load(std::string(kLongNote) + R"(,{"LPB":4,"num":5,"block":3})");
    Press(0, 1.0f);
    runner.Tick(1.0f);
    ASSERT_TRUE(IsHeld(Group(0)));
    ASSERT_EQ(Press(3, 1.25f).Result, R::Perfect);

    Load(R"({"LPB":4,"num":8,"block":0})");
    EXPECT_TRUE(runner.TrackingLongNotes().empty());
    EXPECT_TRUE(runner.FollowedLongNotes().empty());
    EXPECT_TRUE(runner.RegisteredLanePress().empty());
    EXPECT_TRUE(runner.Tick(1.5f).empty());
    EXPECT_EQ(Press(0, 2.0f).Result, R::Perfect);
    EXPECT_EQ(runner.Tick(2.0f), (std::vector<ScoreResult>{Judged(0, R::Perfect, 8)}));
}

TEST_F(ScoreRunnerTest, LaneTransferMovesTheHeldLane) {
    Load("");
    runner.RegisterPress(1, 0.5f);
    runner.Tick(0.5f);
    runner.ChangePressLane(1, 1, 0.6f);  // same lane: ignored
    runner.ChangePressLane(1, 2, 0.6f);
    runner.Tick(0.6f);
    ASSERT_EQ(runner.RegisteredLanePress().size(), 1u);
    EXPECT_EQ(runner.RegisteredLanePress()[0].id, 2);
}

// Slides whose notes visit lanes out of order, passed unhit within one long frame (a stall).
// The miss collector walks the lanes from 0 up, so it meets a later note of the group in a
// lower lane before the group's cursor has got there; every note must still be judged.
//   lane:  1     2     3
//   1.0 s        head
//   2.0 s              wp
//   3.0 s  end
constexpr const char* kSlideEndingLow = R"({"LPB":4,"num":4,"block":2,"type":2,"notes":[
    {"LPB":4,"num":8,"block":3},{"LPB":4,"num":12,"block":1}]})";
//   1.0 s        head
//   2.0 s  wp
//   3.0 s              end
constexpr const char* kSlideWayPointLow = R"({"LPB":4,"num":4,"block":2,"type":2,"notes":[
    {"LPB":4,"num":8,"block":1},{"LPB":4,"num":12,"block":3}]})";

struct StallCase {
    std::string name;
    const char* chart;
    std::vector<ScoreResult> missed;
};

class SlidePassedInOneFrame : public testing::TestWithParam<StallCase> {};

TEST_P(SlidePassedInOneFrame, EveryNoteIsMissedOnce) {
    ScoreRunner runner;
    runner.InitScore(Testing::ChartFrom(Chart(GetParam().chart)), std::make_shared<UniformNoteScorer>());
    EXPECT_EQ(runner.Tick(4.0f), GetParam().missed);
    EXPECT_TRUE(runner.Tick(10.0f).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Stall, SlidePassedInOneFrame,
    testing::Values(StallCase{"EndInALowerLane",
                              kSlideEndingLow,
                              {Judged(2, R::Miss, 4), Judged(3, R::Miss, 8), Judged(1, R::Miss, 12)}},
                    StallCase{"WayPointInALowerLane",
                              kSlideWayPointLow,
                              {Judged(2, R::Miss, 4), Judged(1, R::Miss, 8), Judged(3, R::Miss, 12)}},
                    StallCase{"LongNoteEndInALowerLane",
                              R"({"LPB":4,"num":4,"block":4,"type":2,"notes":[{"LPB":4,"num":8,"block":0}]})",
                              {Judged(4, R::Miss, 4), Judged(0, R::Miss, 8)}}),
    [](const auto& test) { return test.param.name; });

// A press or flick that lands, after a long frame, on a lane whose current note is the end of a
// long note whose head (in another lane) has passed unhit: the input judges the head Miss, and
// the end must still be judged once it passes.
//   lane:  1          2
//   1.0 s             head   (passed at 1.132 s, no tick since)
//   1.2 s  press/flick on lane 1
//   1.25 s end
struct LateInputCase {
    std::string name;
    const char* chart;
    bool flick;
};

class LateInputOnAnEndLane : public testing::TestWithParam<LateInputCase> {};

TEST_P(LateInputOnAnEndLane, LeavesTheEndToBeJudged) {
    ScoreRunner runner;
    runner.InitScore(Testing::ChartFrom(Chart(GetParam().chart)), std::make_shared<UniformNoteScorer>());
    EXPECT_TRUE(runner.Tick(0.5f).empty());
    runner.RegisterPress(1, 1.2f);
    const InputResult answer =
        GetParam().flick ? runner.FlickLane(1, 1.2f, NoteDirection::Up) : runner.StartPressLane(1, 1.2f);
    EXPECT_EQ(answer.Result, R::Miss);
    EXPECT_EQ(runner.Tick(1.2f), (std::vector<ScoreResult>{Judged(2, R::Miss, 4)}));
    runner.ReleasePressLane(1, 1.3f);
    EXPECT_EQ(runner.StopPressLane(1, 1.3f), R::None);
    EXPECT_TRUE(runner.Tick(1.3f).empty());
    EXPECT_EQ(runner.Tick(5.0f), (std::vector<ScoreResult>{Judged(1, R::Miss, 5)}));
}

INSTANTIATE_TEST_SUITE_P(
    LongFrame, LateInputOnAnEndLane,
    testing::Values(
        LateInputCase{"Press", R"({"LPB":4,"num":4,"block":2,"type":2,"notes":[{"LPB":4,"num":5,"block":1}]})", false},
        LateInputCase{"FlickOnAnUpEnd",
                      R"({"LPB":4,"num":4,"block":2,"type":2,"notes":[{"LPB":4,"num":5,"block":1,"direction":1}]})",
                      true}),
    [](const auto& test) { return test.param.name; });

// With no input, however the frames fall, each note of a chart is reported exactly once, as a Miss.
struct FrameCase {
    std::string name;
    std::vector<float> ticks;
};

const char* const kUnhitCharts[] = {
    // Taps, an Up and a Right flick, and two notes on one line.
    R"({"LPB":4,"num":4,"block":0},{"LPB":4,"num":4,"block":5},{"LPB":4,"num":5,"block":1,"direction":1},
       {"LPB":8,"num":11,"block":1},{"LPB":4,"num":6,"block":3,"direction":3})",
    // Long notes ending in higher, lower and the same lane, overlapping a tap.
    R"({"LPB":4,"num":4,"block":3,"type":2,"notes":[{"LPB":4,"num":6,"block":1}]},
       {"LPB":4,"num":5,"block":0,"type":2,"notes":[{"LPB":4,"num":7,"block":5}]},
       {"LPB":4,"num":6,"block":2,"type":2,"notes":[{"LPB":4,"num":12,"block":2}]},
       {"LPB":4,"num":7,"block":1})",
    // Slides winding across the lanes, one after another in the same lanes.
    R"({"LPB":4,"num":4,"block":4,"type":2,"notes":[{"LPB":4,"num":5,"block":2},{"LPB":4,"num":6,"block":5},
         {"LPB":4,"num":7,"block":0}]},
       {"LPB":4,"num":8,"block":2,"type":2,"notes":[{"LPB":4,"num":9,"block":1},{"LPB":4,"num":10,"block":3}]},
       {"LPB":4,"num":12,"block":5,"type":2,"notes":[{"LPB":8,"num":25,"block":4},{"LPB":4,"num":13,"block":0}]},
       {"LPB":4,"num":13,"block":1})",
};

std::vector<float> Steps(float from, float to, float step) {
    std::vector<float> ticks;
    for (float t = from; t < to; t += step) {
        ticks.push_back(t);
    }
    return ticks;
}

std::vector<float> Irregular() {
    // Frames from 1 ms to 0.7 s, in a fixed jumbled order.
    const float steps[] = {0.016f, 0.7f, 0.001f, 0.05f, 0.3f, 0.0167f, 0.45f, 0.002f, 0.12f, 0.6f};
    std::vector<float> ticks;
    float t = 0.0f;
    for (int i = 0; t < 5.0f; ++i) {
        t += steps[i % 10];
        ticks.push_back(t);
    }
    return ticks;
}

struct WindowCase {
    std::string name;
    PlayerScoreWindowSettings settings;
};

// Wide Long and flick windows: ends wait for their release window, and flick notes take their
// lane places earlier than their exact times say.
PlayerScoreWindowSettings WideEndsAndFlicks() {
    PlayerScoreWindowSettings settings;
    settings.LongNoteWindow = {"WideLong", 0.5f, 0.3f, 0.2f, 0.1f};
    settings.FlickNoteWindow = {"WideFlick", 0.4f, 0.3f, 0.2f, 0.1f};
    return settings;
}

class UnhitChart : public testing::TestWithParam<std::tuple<const char*, FrameCase, WindowCase>> {};

TEST_P(UnhitChart, EveryNoteIsMissedExactlyOnce) {
    const auto& [notes, frames, windows] = GetParam();
    auto chart = Testing::ChartFrom(Chart(notes), windows.settings);
    ScoreRunner runner;
    runner.InitScore(chart, std::make_shared<UniformNoteScorer>(windows.settings));
    std::vector<ScoreResult> reported;
    for (float t : frames.ticks) {
        const auto results = runner.Tick(t);
        reported.insert(reported.end(), results.begin(), results.end());
    }
    const auto last = runner.Tick(100.0f);
    reported.insert(reported.end(), last.begin(), last.end());

    std::vector<ScoreResult> expected;
    for (const INoteGroup* group : chart->LongNotes()) {
        for (const INote* note : *group) {
            EXPECT_EQ(note->Result(), R::Miss) << "lane " << note->LaneIndex() << " line " << note->LineNum();
            expected.push_back(Judged(note->LaneIndex(), R::Miss, note->LineNum()));
        }
    }
    const auto byLaneAndLine = [](const ScoreResult& a, const ScoreResult& b) {
        return std::pair(a.Index, a.LineNumber) < std::pair(b.Index, b.LineNumber);
    };
    std::sort(expected.begin(), expected.end(), byLaneAndLine);
    std::sort(reported.begin(), reported.end(), byLaneAndLine);
    EXPECT_EQ(reported, expected);
}

INSTANTIATE_TEST_SUITE_P(AnyFrames, UnhitChart,
                         testing::Combine(testing::ValuesIn(kUnhitCharts),
                                          testing::Values(FrameCase{"OneFrameForTheWholeChart", {}},
                                                          FrameCase{"SixtyFramesASecond",
                                                                    Steps(0.0f, 5.0f, 1.0f / 60.0f)},
                                                          FrameCase{"OneFramePerNote", Steps(1.0f, 5.0f, 0.25f)},
                                                          FrameCase{"IrregularFrames", Irregular()}),
                                          testing::Values(WindowCase{"DefaultWindows", {}},
                                                          WindowCase{"WideEndsAndFlicks", WideEndsAndFlicks()})),
                         [](const auto& test) {
                             return std::get<1>(test.param).name + "_" + std::get<2>(test.param).name + "_Chart" +
                                    std::to_string(test.index / 8);
                         });

}  // namespace
}  // namespace Velmora::Data
