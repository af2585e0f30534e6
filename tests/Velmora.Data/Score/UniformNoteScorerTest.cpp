/*
 * Checks how a played time is turned into a judgement around a note at a fixed moment. The static
 * score function is driven first through a table that walks across the default windows from too
 * early to too late. The scorer object is then asked through its per-operation methods, which
 * choose a window and, for way points and long ends, change the outcome on the early side.
 */
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "Velmora.Data/Score/UniformNoteScorer.h"
#include "Velmora.Domain/Score/BasicNote.h"

namespace Velmora::Data {
namespace {

// Offsets are added to or taken from this time, so a judged time of 0.0f is a full second early.
constexpr float kNote = 1.0f;

// One representable float earlier. Stepping by the smallest amount pins an edge as inclusive,
// where a hand-picked epsilon could skip past it.
float Earlier(float t) {
    return std::nextafter(t, -std::numeric_limits<float>::infinity());
}
float Later(float t) {
    return std::nextafter(t, std::numeric_limits<float>::infinity());
}

// The name becomes part of the generated test name, so it must be unique in the table and hold
// only letters, digits or underscores.
struct BasicCase {
    std::string name;
    float time;
    NoteResult expected;
};

// Default windows: Perfect 0.033, Great 0.066, Good 0.099, Bad 0.132 around a note at 1 s.
//   None | Bad | Good | Great | Perfect | Great | Good | Bad | Miss
//       0.868                  1.0                       1.132
class BasicJudgement : public testing::TestWithParam<BasicCase> {};

TEST_P(BasicJudgement, JudgesByDistanceFromTheExactTime) {
    EXPECT_EQ(UniformNoteScorer::Score(PlayerScoreWindow{}, kNote, GetParam().time), GetParam().expected);
}

// Edges come in pairs: the edge itself still earns the better result, and one float step outside
// it drops to the next. For example, 0.033 late is Perfect and the next float is Great. Too early
// gives None because the note can still be hit, while too late gives Miss.
INSTANTIATE_TEST_SUITE_P(DefaultWindow, BasicJudgement,
                         testing::Values(BasicCase{"HairBeforeBadOpens", Earlier(kNote - 0.132f), NoteResult::None},
                                         BasicCase{"BadOpensInclusive", kNote - 0.132f, NoteResult::Bad},
                                         BasicCase{"GoodEarly", kNote - 0.099f, NoteResult::Good},
                                         BasicCase{"GreatEarly", kNote - 0.05f, NoteResult::Great},
                                         BasicCase{"PerfectEarlyEdge", kNote - 0.033f, NoteResult::Perfect},
                                         BasicCase{"Exact", kNote, NoteResult::Perfect},
                                         BasicCase{"PerfectLateEdge", kNote + 0.033f, NoteResult::Perfect},
                                         BasicCase{"HairAfterPerfect", Later(kNote + 0.033f), NoteResult::Great},
                                         BasicCase{"GreatLate", kNote + 0.05f, NoteResult::Great},
                                         BasicCase{"TenthLateIsBeyondGood", kNote + 0.1f, NoteResult::Bad},
                                         BasicCase{"BadClosesInclusive", kNote + 0.132f, NoteResult::Bad},
                                         BasicCase{"HairAfterBad", Later(kNote + 0.132f), NoteResult::Miss},
                                         BasicCase{"WellLate", kNote + 0.14f, NoteResult::Miss}),
                         [](const auto& test) { return test.param.name; });

// Arguments run from the narrowest window to the widest, each a distance in seconds from the note.
PlayerScoreWindow Window(float perfect, float great, float good, float bad) {
    PlayerScoreWindow window;
    window.PerfectTime = perfect;
    window.GreatTime = great;
    window.GoodTime = good;
    window.BadTime = bad;
    return window;
}

// An offset of 0.035 tells the windows apart: in the single window it lies past Good (0.03) but
// within Bad (0.04), while the long window calls it Perfect (within 0.1). A long note's start
// therefore uses the single window and only its end the long one.
TEST(UniformNoteScorer, EachOperationUsesItsOwnWindow) {
    PlayerScoreWindowSettings settings;
    settings.SingleNoteWindow = Window(0.01f, 0.02f, 0.03f, 0.04f);
    settings.LongNoteWindow = Window(0.1f, 0.2f, 0.3f, 0.4f);
    settings.FlickNoteWindow = Window(1.0f, 1.0f, 1.0f, 1.0f);  // span only, never judges
    const UniformNoteScorer scorer(settings);
    // The note carries the single window, so the Perfect for the long end below must come from the
    // scorer's settings.
    const BasicNote note(kNote, settings.SingleNoteWindow);

    EXPECT_EQ(scorer.ScoreTap(note, kNote + 0.035f), NoteResult::Bad);
    EXPECT_EQ(scorer.ScoreFlick(note, kNote + 0.035f), NoteResult::Bad);
    EXPECT_EQ(scorer.ScoreLongStart(note, kNote + 0.035f), NoteResult::Bad);
    EXPECT_EQ(scorer.ScoreLongEnd(note, kNote + 0.035f), NoteResult::Perfect);
    // Half a second is inside the flick window of 1.0 but far beyond the single window's 0.04,
    // hence Miss.
    EXPECT_EQ(scorer.ScoreFlick(note, kNote + 0.5f), NoteResult::Miss);
}

// Being 0.01 early would be Perfect by distance alone, but a way point gives None until its time
// is reached. From then on the usual late windows apply: 0.05 is Great, and 0.2 is past Bad
// (0.132).
TEST(UniformNoteScorer, WayPointIsNotJudgedBeforeItsExactTime) {
    const UniformNoteScorer scorer;
    const BasicNote note(kNote, PlayerScoreWindow{});
    EXPECT_EQ(scorer.ScoreLongWP(note, kNote - 0.01f), NoteResult::None);
    EXPECT_EQ(scorer.ScoreLongWP(note, kNote), NoteResult::Perfect);
    EXPECT_EQ(scorer.ScoreLongWP(note, kNote + 0.05f), NoteResult::Great);
    EXPECT_EQ(scorer.ScoreLongWP(note, kNote + 0.2f), NoteResult::Miss);
}

// A full second early is None in the basic judgement, but the end of a long note turns it into
// Miss, so letting go too soon is final.
TEST(UniformNoteScorer, LongEndTooEarlyIsAMiss) {
    const UniformNoteScorer scorer;
    const BasicNote note(kNote, PlayerScoreWindow{});
    EXPECT_EQ(scorer.ScoreLongEnd(note, 0.0f), NoteResult::Miss);
    EXPECT_EQ(scorer.ScoreLongEnd(note, kNote + 0.01f), NoteResult::Perfect);
}

}  // namespace
}  // namespace Velmora::Data
