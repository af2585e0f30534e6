/*
 * Checks the song renderer and the parsers and loaders that feed it. The rendering tests start
 * from AccentOnlySong, where just the chart's notes sound, switch on the one part they are about
 * and then measure the master bus. The loading tests write small JSON texts into a scratch folder,
 * which has to outlive the load, and the refusals are checked by the words of the exception as
 * well as its type. In those words a case shows that it failed for its own reason and not for
 * another.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <stdexcept>
#include <string>

#include "Arranger.h"
#include "Platform/Services/ResourceFolder.h"
#include "Song.h"
#include "SongCharts.h"
#include "support/ScratchDirectory.h"

using namespace Content;

namespace {

// A scratch resources folder for charts and song files, removed with the fixture.
// Nothing but the accent layer: one chord, no band.
Song AccentOnlySong(double bpm, int bars) {
    Song song;
    song.bpm = bpm;
    // The major scale, in semitones above the tonic.
    song.scale = {0, 2, 4, 5, 7, 9, 11};
    song.tailSeconds = 1.0;
    Section section;
    section.name = "only";
    section.bars = bars;
    section.chords = {Chord{}};
    section.pad = false;
    song.sections = {section};
    return song;
}

// A frame is a pair of neighbouring samples, and it counts as sounding when either side passes
// 1e-6. A silent bus gives -1, which then fails the caller's lower bound.
std::int64_t FirstSoundingFrame(const Bus& bus) {
    for (std::int64_t i = 0; i < bus.Frames(); ++i) {
        if (std::abs(bus.samples[static_cast<std::size_t>(i) * 2]) > 1e-6f ||
            std::abs(bus.samples[static_cast<std::size_t>(i) * 2 + 1]) > 1e-6f) {
            return i;
        }
    }
    return -1;
}

// A player must hear a note exactly when the game judges it: chart time 0 lies two seconds into
// the file, moved on by the chart's own offset (samples at 44.1 kHz).
TEST(RenderSong, ChartNotesSoundWhereTheGameClockPutsThem) {
    struct Case {
        double bpm;
        double offsetSamples;
        double beat;
        double expectedSeconds;
    };
    // Times are the 2 s lead-in plus offset plus beats: beat 4 at 140 BPM comes at 2 + 1.714 s, an
    // offset of 44100 samples moves beat 0 to 3 s, and half a beat at 120 BPM adds 0.25 s.
    const Case cases[] = {
        {120.0, 0.0, 4.0, 4.0},
        {140.0, 0.0, 4.0, 2.0 + 4.0 * 60.0 / 140.0},
        {120.0, 44100.0, 0.0, 3.0},
        {120.0, 0.0, 0.5, 2.25},
    };
    for (const auto& c : cases) {
        ChartNotes chart;
        chart.bpm = c.bpm;
        chart.offsetSeconds = c.offsetSamples / 44100.0;
        // The note starts and ends on the same beat, so it is a short note and not a held one.
        chart.notes = {ChartNote{c.beat, 2, c.beat}};
        const auto rendered = RenderSong(AccentOnlySong(c.bpm, 4), chart);
        const auto expected = std::llround(c.expectedSeconds * kSampleRate);
        const auto first = FirstSoundingFrame(rendered.master);
        // The pluck rises from zero, so its first audible sample is the one after its start.
        EXPECT_GE(first, expected) << c.bpm << " BPM, beat " << c.beat;
        EXPECT_LE(first, expected + 2) << c.bpm << " BPM, beat " << c.beat;
        EXPECT_DOUBLE_EQ(rendered.SecondsOfBeat(c.beat), c.expectedSeconds);
    }
}

TEST(RenderSong, EndsOnSilenceAfterItsTail) {
    ChartNotes chart;
    chart.bpm = 120.0;
    // Beat 15.5 is a quarter of a second before the end of the 16 beats, so the note sounds close
    // to the tail that has to end on zero.
    chart.notes = {ChartNote{15.5, 0, 15.5}};
    const auto rendered = RenderSong(AccentOnlySong(120.0, 4), chart);
    // Four bars of 2 s after the lead-in, then the tail.
    EXPECT_EQ(rendered.master.Frames(), std::llround((2.0 + 8.0 + 1.0) * kSampleRate));
    EXPECT_EQ(rendered.master.samples.back(), 0.0f);
    for (float s : rendered.master.samples) {
        ASSERT_LT(std::abs(s), 1.0f);
    }
}

// Silent lanes of a drum pattern add nothing: in particular the section's fill is played once,
// not once per lane.
TEST(RenderSong, DrumLanesWithoutHitsChangeNothing) {
    // The lanes are the one thing that differs between renders; the chart has no notes, so what
    // sounds comes from the drums.
    auto render = [](std::map<std::string, std::string> lanes) {
        auto song = AccentOnlySong(120.0, 2);
        song.drumPatterns["d"].lanes = std::move(lanes);
        song.sections[0].drums = "d";
        song.sections[0].fill = true;
        ChartNotes chart;
        chart.bpm = 120.0;
        return RenderSong(song, chart).master.samples;
    };
    const std::string kick = "x...............";
    const std::string none = "................";
    const auto one = render({{"kick", kick}});
    const auto three = render({{"kick", kick}, {"hat", none}, {"snare", none}});
    // Checked first and fatally, because the loop indexes both renders by the length of one.
    ASSERT_EQ(one.size(), three.size());
    for (std::size_t i = 0; i < one.size(); ++i) {
        ASSERT_NEAR(one[i], three[i], 1e-6) << "sample " << i;
    }
}

TEST(RenderSong, RefusesASongThatWouldStartBeforeTheFile) {
    auto song = AccentOnlySong(120.0, 4);
    song.firstBar = -2;  // 4 s of bars before chart time 0, with only 2 s of lead-in
    ChartNotes chart;
    chart.bpm = 120.0;
    EXPECT_THROW(RenderSong(song, chart), std::runtime_error);
}

TEST(ParseSteps, HoldsLengthenTheLastNoteAndMarksShiftPitch) {
    // The 5 and its two dashes make one note of length 3, and steps that hold or rest have length
    // 0. The marks # and b shift by +1 and -1, and ! sets the accent. The bar line is not a step,
    // so two bars of 4 give eight.
    const auto pattern = ParseSteps("5 - - 3# | 1b! . 2 -", 4);
    ASSERT_EQ(pattern.steps.size(), 8u);
    EXPECT_EQ(pattern.steps[0].value, 5);
    EXPECT_EQ(pattern.steps[0].length, 3);
    EXPECT_EQ(pattern.steps[1].length, 0);
    EXPECT_EQ(pattern.steps[3].shift, 1);
    EXPECT_EQ(pattern.steps[4].shift, -1);
    EXPECT_TRUE(pattern.steps[4].accent);
    EXPECT_EQ(pattern.steps[5].length, 0);
    EXPECT_EQ(pattern.steps[6].length, 2);
}

TEST(ParseSteps, RejectsMalformedPatterns) {
    // In order: a hold with no note before it, a bar one step short, an unknown letter, the value
    // 22, and an unknown mark after a note.
    for (const char* text : {"- 1 2 3", "1 2 3", "1 x 2 3", "1 2 3 22", "1 2 3 4?"}) {
        EXPECT_THROW(ParseSteps(text, 4), std::runtime_error) << text;
    }
    // A bar must have steps; the arranger divides a bar by their number.
    for (int stepsPerBar : {0, -4}) {
        EXPECT_THROW(ParseSteps("1 2 3 4", stepsPerBar), std::runtime_error) << stepsPerBar;
    }
}

TEST(ParseChords, ReadsDegreesExtensionsAndLengths) {
    // A chord is a degree, then optional marks (^7, ^9 or M), then a colon and its length in
    // beats; without a length it lasts 4 beats.
    const auto chords = ParseChords("1 5^7:2 4^9:2 5M:1");
    ASSERT_EQ(chords.size(), 4u);
    EXPECT_TRUE(chords[3].major);
    EXPECT_FALSE(chords[0].major);
    EXPECT_EQ(chords[3].beats, 1.0);
    EXPECT_EQ(chords[0].beats, 4.0);
    EXPECT_TRUE(chords[1].seventh);
    EXPECT_EQ(chords[1].beats, 2.0);
    EXPECT_TRUE(chords[2].ninth);
    // Refused are an empty text, degrees 8 and 0, a letter, a colon with no number, a length of
    // zero and an unknown mark.
    for (const char* text : {"", "8", "0", "x", "5^7:", "5:0", "5~"}) {
        EXPECT_THROW(ParseChords(text), std::runtime_error) << text;
    }
}

// The valid song from which the error cases below are made. They look for exact pieces of this
// text, so its spacing and the cases have to change together.
const char* kSong = R"({
  "title": "t", "bpm": 120, "key": "D", "charts": ["c"], "preview": {"startBar": 0},
  "drums": {"d": {"kick": "x..............."}},
  "patterns": {"p": {"steps": "1 - - - - - - - - - - - - - - -"}},
  "sections": [{"name": "s", "bars": 8, "chords": "1", "drums": "d", "bass": "p"}]
})";

// Changes the first match in a copy. If `from` is not there, the failure is recorded and replace
// then throws std::out_of_range, so an outdated case cannot go on with an unchanged song.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
}

TEST(LoadSong, ReadsAValidSong) {
    Velmora::Testing::ScratchDirectory folder;
    const auto song = LoadSong(folder.Write("song.json", kSong));
    EXPECT_EQ(song.tonic, 62);
    EXPECT_EQ(song.TotalBars(), 8);
    ASSERT_EQ(song.sections.size(), 1u);
    EXPECT_EQ(song.sections[0].bass, "p");
}

TEST(LoadSong, ErrorsNameTheFileAndWhatIsWrong) {
    struct Case {
        std::string text;
        std::string message;
    };
    // Each case breaks one thing in the valid song: "x...", for instance, has 4 steps where a bar
    // needs 16. The last is cut off after its first brace and is no JSON at all.
    const Case cases[] = {
        {Replace(kSong, "\"bass\": \"p\"", "\"bass\": \"q\""), "unknown pattern \"q\""},
        {Replace(kSong, "\"drums\": \"d\"", "\"drums\": \"e\""), "unknown drums \"e\""},
        {Replace(kSong, "\"key\": \"D\"", "\"key\": \"H\""), "unknown key"},
        {Replace(kSong, "\"bpm\": 120", "\"bpm\": 0"), "bpm"},
        {Replace(kSong, "x...............", "x..."), "bars of 16"},
        {Replace(kSong, "\"chords\": \"1\"", "\"chords\": \"9\""), "section \"s\""},
        {Replace(kSong, "\"bars\": 8", "\"bars\": 0"), "at least one bar"},
        {"{", "song "},
    };
    Velmora::Testing::ScratchDirectory folder;
    for (const auto& c : cases) {
        const auto file = folder.Write("song.json", c.text);
        // Only runtime_error is caught, so the loader has to turn the JSON library's own
        // exceptions, which are of another type, into one that names the file.
        try {
            LoadSong(file);
            ADD_FAILURE() << "accepted: " << c.message;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(LoadSong(folder.Path() / "missing.json"), std::runtime_error);
}

// A chart with a tap on beat 4 (16 / 4) and a long note from beat 5 (20 / 4), whose single
// follow-up lies at lastNum: 40 puts its end on beat 10.
std::string Chart(double bpm, int offset, int lastNum) {
    return R"({"BPM": )" + std::to_string(bpm) + R"(, "offset": )" + std::to_string(offset) +
           R"(, "maxBlock": 6, "notes": [{"LPB": 4, "num": 16, "block": 1, "type": 1},
           {"LPB": 4, "num": 20, "block": 2, "type": 2, "notes": [{"LPB": 4, "num": )" +
           std::to_string(lastNum) + R"(, "block": 3}]}]})";
}

TEST(LoadSongCharts, FitsTheMusicToItsCharts) {
    Velmora::Testing::ScratchDirectory folder;
    folder.Write("Scores/a.json", Chart(120, 0, 24));
    folder.Write("Scores/b.json", Chart(120, 0, 40));
    auto song = AccentOnlySong(120.0, 4);  // 16 beats
    song.charts = {"a", "b"};
    song.accentChart = "b";
    const Platform::ResourceFolder resources(folder.Path());
    const auto accents = LoadSongCharts(song, resources);
    // Both charts hold two notes and differ in where the long one ends, beat 6 in a and beat 10 in
    // b, so the end beat below shows that the accents came from b.
    ASSERT_EQ(accents.notes.size(), 2u);
    EXPECT_EQ(accents.notes[1].beat, 5.0);
    EXPECT_EQ(accents.notes[1].endBeat, 10.0);  // the long note ends on its last follow-up
}

TEST(LoadSongCharts, RefusesMusicThatDoesNotFit) {
    struct Case {
        std::string chartA, chartB, accent;
        int bars;
        std::string message;
    };
    // In the second case the chart ends on beat 13 (52 / 4), which leaves 3 of the song's 16 beats
    // and is too few, while the test above passes with 6 left. In the third, a difference of 441
    // samples, or 10 ms, is enough to be refused. In the last, the accent chart is not among the
    // song's charts.
    const Case cases[] = {
        {Chart(140, 0, 24), Chart(120, 0, 24), "a", 4, "runs at 140 BPM"},
        {Chart(120, 0, 24), Chart(120, 0, 52), "a", 4, "chart b ends on beat 13"},
        {Chart(120, 0, 24), Chart(120, 441, 24), "a", 4, "another offset"},
        {Chart(120, 0, 24), Chart(120, 0, 24), "c", 4, "\"accentChart\" c"},
    };
    for (const auto& c : cases) {
        Velmora::Testing::ScratchDirectory folder;
        folder.Write("Scores/a.json", c.chartA);
        folder.Write("Scores/b.json", c.chartB);
        auto song = AccentOnlySong(120.0, c.bars);
        song.charts = {"a", "b"};
        song.accentChart = c.accent;
        const Platform::ResourceFolder resources(folder.Path());
        try {
            LoadSongCharts(song, resources);
            ADD_FAILURE() << "accepted: " << c.message;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
