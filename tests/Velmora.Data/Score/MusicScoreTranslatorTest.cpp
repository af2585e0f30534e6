/*
 * Parses small JSON charts written inline, translates them into score objects and checks what
 * comes out: note times, lane and group layout, view groups, and the error text for refused input.
 * Nearly every case goes through ChartFrom, so parser and translator are tested as one path, and a
 * case does not show which of the two raised an error. Times are compared for exact float
 * equality, which makes the order of the arithmetic part of what is checked. The two parameterised
 * suites hold tables of named cases, so a new time or a new rejection usually needs just one more
 * entry.
 */
#include <cmath>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ChartText.h"
#include "Velmora.Domain/Rules/PlayLimits.h"

namespace Velmora::Data {
namespace {

using Testing::ChartFrom;

// Collects a lane's notes in cursor order by stepping the lane's own cursor, which is state inside
// the chart even though the chart comes in as const. The pointers belong to the chart and are
// valid only while it lives. The lane index is not range checked.
std::vector<const INote*> LaneNotes(const IScore& chart, int lane) {
    std::vector<const INote*> notes;
    ILane& cursor = *chart.Lanes()[static_cast<std::size_t>(lane)];
    cursor.Reset();
    for (INote* note = cursor.Current(); note != nullptr; note = cursor.Current()) {
        notes.push_back(note);
        cursor.Advance();
    }
    // Puts the cursor back at the first note, so that a later read of the same lane does not start
    // at its end.
    cursor.Reset();
    return notes;
}

// Takes the first note of the first group. at() throws on a chart without notes, but further notes
// would go unnoticed. The reference must not outlive the chart.
const INote& OnlyNote(const IScore& chart) {
    return *chart.LongNotes().at(0)->Notes().at(0);
}

struct TimeCase {
    std::string name;
    std::string chart;
    float exactTime;
    int beatNumber;
};

class NoteTime : public testing::TestWithParam<TimeCase> {};

// EXPECT_EQ on floats allows no tolerance, so an expected time has to be computed in float and in
// the translator's order of operations, or it may differ in the last bit.
TEST_P(NoteTime, FollowsTempoGridAndOffset) {
    const auto chart = ChartFrom(GetParam().chart);
    const INote& note = OnlyNote(*chart);
    EXPECT_EQ(note.ExactTime(), GetParam().exactTime);
    EXPECT_EQ(note.BeatNumber(), GetParam().beatNumber);
}

INSTANTIATE_TEST_SUITE_P(
    Charts, NoteTime,
    testing::Values(TimeCase{"EighthLineAt120", R"({"maxBlock":6,"BPM":120,"offset":0,"notes":[{"LPB":4,"num":8}]})",
                             1.0f, 2},
                    TimeCase{"OffsetOfOneSecond",
                             R"({"maxBlock":6,"BPM":120,"offset":44100,"notes":[{"LPB":4,"num":8}]})", 2.0f, 2},
                    TimeCase{"ThirdsTruncateTheBeat", R"({"maxBlock":6,"BPM":60,"notes":[{"LPB":3,"num":7}]})",
                             1.0f / 3.0f * 7.0f, 2},
                    // Single precision in the chart's order: 60/BPM, then / LPB, then * num, then + offset.
                    TimeCase{"SinglePrecisionOrder",
                             R"({"maxBlock":6,"BPM":173.5,"offset":-1234,"notes":[{"LPB":48,"num":12345}]})",
                             60.0f / 173.5f / 48.0f * 12345.0f + -1234.0f / 44100.0f, 257},
                    TimeCase{"NegativeOffset",
                             R"({"maxBlock":6,"BPM":120,"offset":-44100,"notes":[{"LPB":1,"num":0}]})", -1.0f, 0}),
    [](const auto& test) { return test.param.name; });

TEST(MusicScoreTranslator, CopiesNoteFieldsAndDefaultsNullsToNone) {
    const auto chart = ChartFrom(R"({"maxBlock":6,"BPM":120,"notes":[
        {"LPB":4,"num":4,"block":2,"attributes":1,"direction":1},
        {"LPB":4,"num":5,"block":3,"attributes":null,"direction":null},
        {"LPB":4,"num":6,"block":4,"extra":"ignored"}]})");
    ASSERT_EQ(chart->LongNotes().size(), 3u);
    const INote& flick = chart->LongNotes()[0]->Start();
    EXPECT_EQ(flick.LaneIndex(), 2);
    EXPECT_EQ(flick.LineNum(), 4);
    EXPECT_EQ(flick.Attributes(), NoteAttributes::Skill);
    EXPECT_EQ(flick.Direction(), NoteDirection::Up);
    // Note 1 has explicit nulls and note 2 lacks the keys altogether; both must end up as None.
    for (std::size_t i : {1u, 2u}) {
        EXPECT_EQ(chart->LongNotes()[i]->Start().Attributes(), NoteAttributes::None);
        EXPECT_EQ(chart->LongNotes()[i]->Start().Direction(), NoteDirection::None);
    }
    EXPECT_EQ(chart->BPM(), 120.0f);
    // The lane count comes from maxBlock, not from the lanes in use: only 2, 3 and 4 hold notes
    // here.
    EXPECT_EQ(chart->Lanes().size(), 6u);
}

TEST(MusicScoreTranslator, NotesOnOneLineShareAViewGroupWhateverLaneOrGrid) {
    const auto chart = ChartFrom(R"({"maxBlock":6,"BPM":120,"notes":[
        {"LPB":4,"num":16,"block":1},
        {"LPB":4,"num":20,"block":2},
        {"LPB":4,"num":16,"block":4},
        {"LPB":8,"num":16,"block":5}]})");
    std::vector<int> groups;
    for (const INoteGroup* group : chart->LongNotes()) {
        groups.push_back(group->Start().ViewGroup());
    }
    // LongNotes runs lane by lane: lanes 1, 2, 4, 5.
    EXPECT_EQ(groups, (std::vector<int>{1, 2, 1, 1}));
}

TEST(MusicScoreTranslator, FollowUpNotesCountInTheOrderOfMaking) {
    const auto chart = ChartFrom(R"({"maxBlock":6,"BPM":120,"notes":[
        {"LPB":4,"num":8,"block":1,"type":2,"notes":[{"LPB":4,"num":12,"block":2},{"LPB":4,"num":16,"block":3}]},
        {"LPB":4,"num":12,"block":0}]})");
    const INoteGroup& slide = *chart->LongNotes()[1];  // lane 0's group comes first
    std::vector<int> groups;
    for (const INote* note : slide) {
        groups.push_back(note->ViewGroup());
    }
    EXPECT_EQ(groups, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(chart->LongNotes()[0]->Start().ViewGroup(), 2);
}

TEST(MusicScoreTranslator, FollowUpsStandInTheirOwnLanesAndTheGroupInTheHeadsLane) {
    const auto chart = ChartFrom(R"({"maxBlock":6,"BPM":120,"notes":[
        {"LPB":4,"num":4,"block":5},
        {"LPB":4,"num":8,"block":1,"type":2,"notes":[{"LPB":4,"num":12,"block":2},{"LPB":4,"num":16,"block":3}]}]})");
    ASSERT_EQ(chart->LongNotes().size(), 2u);
    const INoteGroup& slide = *chart->LongNotes()[0];  // lane 1 before lane 5
    ASSERT_EQ(slide.size(), 3u);
    // Way points are the notes between head and end, so a slide of three notes has one.
    EXPECT_EQ(slide.WayPointCount(), 1);
    // These comparisons are by address: lanes and groups must share the same note objects, so that
    // a change made through one is seen through the other.
    EXPECT_EQ(LaneNotes(*chart, 1), (std::vector<const INote*>{&slide.Start()}));
    EXPECT_EQ(LaneNotes(*chart, 2), (std::vector<const INote*>{slide.Notes()[1]}));
    EXPECT_EQ(LaneNotes(*chart, 3), (std::vector<const INote*>{&slide.End()}));
    EXPECT_EQ(chart->LongNotes()[1]->Start().LaneIndex(), 5);

    const auto& lookUp = chart->LongNoteLookUp();
    // Single notes have an entry too: three notes of the slide plus the tap on lane 5.
    EXPECT_EQ(lookUp.size(), 4u);
    for (const INote* note : slide) {
        EXPECT_EQ(lookUp.at(note), &slide);
    }
}

// An empty "notes" array is accepted and leaves a group of one, whereas a missing or null array on
// a long note is refused, as the rejection table shows.
TEST(MusicScoreTranslator, LongNoteWithoutChildrenPlaysAsASingleNote) {
    const auto chart = ChartFrom(R"({"maxBlock":6,"BPM":120,"notes":[{"LPB":4,"num":8,"type":2,"notes":[]}]})");
    ASSERT_EQ(chart->LongNotes().size(), 1u);
    EXPECT_EQ(chart->LongNotes()[0]->size(), 1u);
}

// Nesting stops after one level. If the inner "notes" were read, its text value would fail as not
// being an array; instead the group is just head and end.
TEST(MusicScoreTranslator, FollowUpTypeAndNotesAreNotRead) {
    const auto chart = ChartFrom(R"({"maxBlock":6,"BPM":120,"notes":[
        {"LPB":4,"num":8,"type":2,"notes":[{"LPB":4,"num":12,"type":2,"notes":"not read"}]}]})");
    EXPECT_EQ(chart->LongNotes()[0]->size(), 2u);
}

// Lanes are ordered by the opening of a note's window, not by its exact time. The flick opens at
// 1.0 - 0.5 = 0.5 s and the tap, with the default Bad time, at 0.75 - 0.132 = 0.618 s.
TEST(MusicScoreTranslator, FlickNotesTakeTheirSpanFromTheFlickWindow) {
    PlayerScoreWindowSettings windows;
    windows.FlickNoteWindow.BadTime = 0.5f;
    // The flick at 1.0 s opens before the tap at 0.75 s, so it comes first in the lane.
    const auto chart = ChartFrom(R"({"maxBlock":6,"BPM":60,"notes":[
        {"LPB":4,"num":3},{"LPB":4,"num":4,"direction":1}]})",
                                 windows);
    const auto lane = LaneNotes(*chart, 0);
    ASSERT_EQ(lane.size(), 2u);
    EXPECT_EQ(lane[0]->Direction(), NoteDirection::Up);
    EXPECT_EQ(lane[0]->StartTime(), 1.0f - 0.5f);
    EXPECT_EQ(lane[1]->StartTime(), 0.75f - 0.132f);
}

// The message is a fragment that must occur in the error text, not the whole text.
struct RejectCase {
    std::string name;
    std::string chart;
    std::string message;
};

class RejectedChart : public testing::TestWithParam<RejectCase> {};

TEST_P(RejectedChart, FailsWithAClearMessage) {
    try {
        ChartFrom(GetParam().chart);
        FAIL() << "accepted " << GetParam().chart;
    } catch (const std::runtime_error& error) {
        EXPECT_THAT(error.what(), testing::HasSubstr(GetParam().message));
    }
}

// Works by joining adjacent string literals, so the argument must itself be a literal; a
// std::string variable would not compile.
#define NOTE_CHART(notes) R"({"maxBlock":6,"BPM":120,"notes":[)" notes "]}"

INSTANTIATE_TEST_SUITE_P(
    BadInput, RejectedChart,
    testing::Values(
        RejectCase{"NotJson", "{\"maxBlock\":6,", "invalid JSON"},
        RejectCase{"TextAfterTheChart", NOTE_CHART("") " x", "invalid JSON"},
        RejectCase{"NotAnObject", "[1,2]", "expected an object, got array"},
        RejectCase{"NoNotes", R"({"maxBlock":6,"BPM":120})", "no \"notes\""},
        RejectCase{"NotesNotAnArray", R"({"maxBlock":6,"BPM":120,"notes":{}})", "notes: expected an array"},
        RejectCase{"NoteNotAnObject", NOTE_CHART("5"), "notes[0]: expected a note object"},
        RejectCase{"LongNoteWithoutNotes", NOTE_CHART(R"({"LPB":4,"type":2})"), "notes[0]: long note without"},
        RejectCase{"LongNoteWithNullNotes", NOTE_CHART(R"({"LPB":4,"type":2,"notes":null})"),
                   "notes[0].notes: expected an array, got null"},
        RejectCase{"BlockAtLaneCount", NOTE_CHART(R"({"LPB":4,"block":6})"), "block 6 is outside the lanes 0 to 5"},
        RejectCase{"NegativeBlock", NOTE_CHART(R"({"LPB":4,"block":-1})"), "block -1 is outside"},
        RejectCase{"FollowUpOutsideLanes", NOTE_CHART(R"({"LPB":4,"type":2,"notes":[{"LPB":4,"block":9}]})"),
                   "notes[0].notes[0]: block 9"},
        RejectCase{"ZeroLpb", NOTE_CHART(R"({"LPB":0,"num":4})"), "notes[0]: LPB must be positive, got 0"},
        RejectCase{"MissingLpb", NOTE_CHART(R"({"num":4})"), "LPB must be positive"},
        RejectCase{"NegativeLpb", NOTE_CHART(R"({"LPB":-4})"), "LPB must be positive, got -4"},
        RejectCase{"FollowUpZeroLpb", NOTE_CHART(R"({"LPB":4,"type":2,"notes":[{"LPB":0}]})"),
                   "notes[0].notes[0]: LPB must be positive"},
        RejectCase{"ZeroBpm", R"({"maxBlock":6,"BPM":0,"notes":[]})", "BPM 0 is not a usable tempo"},
        RejectCase{"NegativeBpm", R"({"maxBlock":6,"BPM":-120,"notes":[]})", "not a usable tempo"},
        RejectCase{"MissingBpm", R"({"maxBlock":6,"notes":[]})", "not a usable tempo"},
        RejectCase{"BpmBeyondFloat", R"({"maxBlock":6,"BPM":1e39,"notes":[]})", "BPM: number out of range"},
        RejectCase{"BpmTooSmallForATempo", R"({"maxBlock":6,"BPM":1e-40,"notes":[]})", "not a usable tempo"},
        RejectCase{"BpmAsText", R"({"maxBlock":6,"BPM":"120","notes":[]})", "BPM: expected a number, got string"},
        RejectCase{"ZeroLanes", R"({"maxBlock":0,"BPM":120,"notes":[]})", "maxBlock must be 1 to 64, got 0"},
        RejectCase{"MissingLanes", R"({"BPM":120,"notes":[]})", "maxBlock must be 1 to 64"},
        RejectCase{"TooManyLanes", R"({"maxBlock":100000000,"BPM":120,"notes":[]})", "got 100000000"},
        RejectCase{"LanesAsFraction", R"({"maxBlock":6.5,"BPM":120,"notes":[]})", "maxBlock: expected an integer"},
        RejectCase{"LpbAsText", NOTE_CHART(R"({"LPB":"4"})"), "notes[0].LPB: expected an integer, got string"},
        RejectCase{"NumAsBool", NOTE_CHART(R"({"LPB":4,"num":true})"), "notes[0].num: expected an integer"},
        RejectCase{"AttributesAsText", NOTE_CHART(R"({"LPB":4,"attributes":"skill"})"), "attributes: expected"},
        RejectCase{"DirectionAsArray", NOTE_CHART(R"({"LPB":4,"direction":[1]})"), "direction: expected"},
        RejectCase{"NameAsNumber", R"({"name":5,"maxBlock":6,"BPM":120,"notes":[]})", "name: expected a string"},
        RejectCase{"OffsetBeyondInt", R"({"maxBlock":6,"BPM":120,"offset":10000000000,"notes":[]})",
                   "offset: integer out of range"},
        RejectCase{"NumBeyondInt", NOTE_CHART(R"({"LPB":4,"num":18446744073709551615})"), "integer out of range"},
        RejectCase{"TimeBeyondFloat", R"({"maxBlock":6,"BPM":1e-30,"notes":[{"LPB":1,"num":2000000000}]})",
                   "notes[0]: note time out of range"},
        RejectCase{"NoteBeyondAnHour", NOTE_CHART(R"({"LPB":1,"num":2000000000})"),
                   "notes[0]: a note at 1e+09 s lies beyond the 3600 s a chart may last"},
        RejectCase{"JustPastTheHour", R"({"maxBlock":6,"BPM":60,"notes":[{"LPB":1,"num":3601}]})",
                   "notes[0]: a note at 3601 s lies beyond"},
        RejectCase{"TempoSoSlowTheSecondBeatIsPastTheHour",
                   R"({"maxBlock":6,"BPM":1e-30,"notes":[{"LPB":1,"num":0},{"LPB":1,"num":1}]})",
                   "notes[1]: a note at 6e+31 s lies beyond"},
        RejectCase{"FollowUpBeyondAnHour", NOTE_CHART(R"({"LPB":4,"type":2,"notes":[{"LPB":1,"num":7201}]})"),
                   "notes[0].notes[0]: a note at 3600.5 s lies beyond"},
        RejectCase{"OffsetFarBeforeTheStart",
                   R"({"maxBlock":6,"BPM":120,"offset":-2147483648,"notes":[{"LPB":1,"num":0}]})",
                   "notes[0]: a note at -48695.8 s lies beyond"}),
    [](const auto& test) { return test.param.name; });

TEST(MusicScoreTranslator, NotesUpToAnHourEitherWayAreKept) {
    const auto chart = ChartFrom(
        R"({"maxBlock":6,"BPM":60,"offset":-158760000,"notes":[{"LPB":1,"num":0},{"LPB":1,"num":7200,"block":1}]})");
    EXPECT_EQ(chart->Lanes()[0]->TapKeyTriggers()[0]->ExactTime(), -PlayLimits::MaxChartSeconds);
    EXPECT_EQ(chart->Lanes()[1]->TapKeyTriggers()[0]->ExactTime(), PlayLimits::MaxChartSeconds);
}

// Heads and follow-up notes count alike.
TEST(MusicScoreTranslator, RefusesMoreNotesThanTheLimit) {
    const auto chart = [](int longNotes, int singles) {
        std::string notes;
        for (int i = 0; i < longNotes; ++i) {
            notes += R"({"LPB":4,"num":1,"type":2,"notes":[{"LPB":4,"num":2}]},)";
        }
        for (int i = 0; i < singles; ++i) {
            notes += R"({"LPB":4,"num":3},)";
        }
        // Drops the comma after the last note, which would make the JSON invalid. At least one
        // note must have been added, since pop_back on an empty string is undefined.
        notes.pop_back();
        return R"({"maxBlock":6,"BPM":120,"notes":[)" + notes + "]}";
    };
    // With a limit of 100000 this is 49999 long notes of two notes each, or 99998 notes. Two
    // singles then reach the limit exactly and a third passes it. The sum only works out for an
    // even limit.
    constexpr int kPairs = PlayLimits::MaxNotes / 2 - 1;
    const auto atTheLimit = ChartFrom(chart(kPairs, 2));
    // Counted through the lanes because LongNotes counts groups, of which there are just 50001
    // here.
    std::size_t made = 0;
    for (const ILane* lane : atTheLimit->Lanes()) {
        made += lane->TapKeyTriggers().size();
    }
    EXPECT_EQ(made, static_cast<std::size_t>(PlayLimits::MaxNotes));
    EXPECT_THAT([&] { (void)ChartFrom(chart(kPairs, 3)); },
                testing::ThrowsMessage<std::runtime_error>(
                    testing::HasSubstr("the chart has 100001 notes; a chart may have at most 100000")));
}

// The JSON reader takes a NUL byte for the end of the text; whatever follows one must not be ignored.
TEST(MusicScoreTranslator, RefusesANulByteAndWhatFollowsIt) {
    const std::string chart = NOTE_CHART(R"({"LPB":4,"num":8})");
    // The NUL is added as a std::string of length one, since a "\0" literal would be taken as
    // empty text. The second chart ends in the NUL, so the byte is refused even with nothing after
    // it. The reported position counts from 1, hence size() + 1.
    for (const std::string& text : {chart + std::string(1, '\0') + "garbage", chart + std::string(1, '\0')}) {
        EXPECT_THAT([&] { (void)ChartFrom(text); },
                    testing::ThrowsMessage<std::runtime_error>(
                        testing::AllOf(testing::HasSubstr("invalid JSON"),
                                       testing::HasSubstr(fmt::format("at byte {}: a NUL byte", chart.size() + 1)))));
    }
}

// Integer fields accept 6.0 but not 6.5, which the rejection table covers.
TEST(MusicScoreTranslator, AcceptsWholeNumbersWrittenAsFractions) {
    const auto chart = ChartFrom(R"({"maxBlock":6.0,"BPM":120,"notes":[{"LPB":4.0,"num":8.0}]})");
    EXPECT_EQ(OnlyNote(*chart).ExactTime(), 1.0f);
}

TEST(MusicScoreTranslator, ReadsTheTempoStraightIntoAFloat) {
    // A hair above the midpoint between 120 and the next float. Read as a double first it lands
    // on the midpoint, which then rounds to even: 120, one float off, and every note moves.
    const auto chart = ChartFrom(R"({"maxBlock":6,"BPM":120.0000038146972656250001,"notes":[{"LPB":1,"num":1}]})");
    // Floats between 64 and 128 lie 2^-17, about 0.0000076, apart, so the midpoint above 120 is
    // about 120.0000038, just under the tempo in the chart.
    const float tempo = std::nextafter(120.0f, 121.0f);
    EXPECT_EQ(chart->BPM(), tempo);
    EXPECT_EQ(OnlyNote(*chart).ExactTime(), 60.0f / tempo);
}

}  // namespace
}  // namespace Velmora::Data
