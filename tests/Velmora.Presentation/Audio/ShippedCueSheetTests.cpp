/*
 * Checks the resource files themselves against what the code expects of them, with a
 * NullAudioBackend in place of a sound device. The first test looks up a fixed table of cues in
 * the system sheets by name and by number. The second walks the stage master data, finds each
 * stage's preview, loads each variant's music and compares its length with the last note of its
 * chart.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "Platform/Audio/AudioEngine.h"
#include "Platform/Audio/NullAudioBackend.h"
#include "Platform/Services/ResourceFolder.h"
#include "Velmora.Presentation/Audio/CueNames.h"
#include "Velmora.Presentation/Audio/SystemCueSheets.h"

using namespace Velmora::Presentation;

namespace {

// The cue sheets in resources/Audio load, and hold every cue the code asks for by name and
// number, with the looping ones looping.
TEST(ShippedCueSheets, HoldTheCuesTheGamePlays) {
    Platform::AudioEngine engine(std::make_unique<Platform::NullAudioBackend>(),
                                 Platform::ResourceFolder::DefaultRoot());
    struct Case {
        const char* sheet;
        const char* cue;
        int number;
        bool loop;
    };
    // The numbers come from the enums in CueNames.h, so renumbering a cue in a sheet or in its
    // enum alone fails here.
    const Case cases[] = {
        {kSystemCueSheet, "Tap", static_cast<int>(SystemCue::Tap), false},
        {kSystemCueSheet, "Start", static_cast<int>(SystemCue::Start), false},
        {kSystemCueSheet, "Unlock", static_cast<int>(SystemCue::Unlock), false},
        {kSystemCueSheet, "CountUp", static_cast<int>(SystemCue::CountUp), false},
        {kSystemCueSheet, "GetStar", static_cast<int>(SystemCue::GetStar), false},
        {kSystemCueSheet, "VozorIziz", static_cast<int>(SystemCue::VozorIziz), false},
        {kSystemCueSheet, "FullCombo", static_cast<int>(SystemCue::FullCombo), false},
        {kPlayingSECueSheet, "Flick", static_cast<int>(PlayingSECue::Flick), false},
        {kPlayingSECueSheet, "FeverEnter", static_cast<int>(PlayingSECue::FeverEnter), false},
        {kPlayingSECueSheet, "Great", static_cast<int>(PlayingSECue::Great), false},
        {kPlayingSECueSheet, "Long", static_cast<int>(PlayingSECue::Long), true},
        {kPlayingSECueSheet, "Perfect", static_cast<int>(PlayingSECue::Perfect), false},
        {kPlayingSECueSheet, "Tap", static_cast<int>(PlayingSECue::Tap), false},
        {kBGMCueSheet, "Title", static_cast<int>(BGMCue::Title), true},
        {kBGMCueSheet, "Prologue", static_cast<int>(BGMCue::Prologue), true},
        {kJingleCueSheet, "GameClear", static_cast<int>(JingleCue::GameClear), false},
    };
    ASSERT_NO_THROW(LoadSystemCueSheets(engine));
    for (const auto& c : cases) {
        const auto sheet = engine.FindCueSheet(c.sheet);
        const auto* cue = sheet->Find(c.cue);
        ASSERT_NE(cue, nullptr) << c.sheet << " " << c.cue;
        // Compares pointers: name and number must lead to the same cue, not merely to two that
        // exist.
        EXPECT_EQ(sheet->Find(c.number), cue) << c.sheet << " " << c.cue;
        EXPECT_EQ(cue->loop, c.loop) << c.sheet << " " << c.cue;
        // A clip without frames would pass the lookups above yet play nothing.
        EXPECT_GT(cue->clip->Frames(), 0) << c.sheet << " " << c.cue;
    }
}

}  // namespace

namespace {

// Finds the latest note time in seconds, before any chart offset; an empty list gives 0. A note's
// num over its LPB is its beat, and 60 / bpm the length of a beat: num 16 at LPB 4 is beat 4,
// which at 120 bpm falls at 2 s.
double LastNoteSeconds(const nlohmann::json& notes, float bpm) {
    double last = 0.0;
    for (const auto& n : notes) {
        last = std::max(last, n.at("num").get<double>() / n.at("LPB").get<double>() * 60.0 / bpm);
        // Notes can carry notes of their own, which may lie later than their parent. Their num
        // counts from the start of the chart too, so the results are compared, not added.
        if (n.contains("notes") && n["notes"].is_array()) {
            last = std::max(last, LastNoteSeconds(n["notes"], bpm));
        }
    }
    return last;
}

// Every stage of the master data has its music, lasting past the chart's last note (chart time
// 0 lies two seconds in), and its preview in the "Preview" sheet.
TEST(ShippedCueSheets, EveryStageHasItsMusicAndPreview) {
    const auto root = Platform::ResourceFolder::DefaultRoot();
    const Platform::ResourceFolder resources(root);
    const auto masters = nlohmann::json::parse(resources.ReadText("Masters/MstMusicStages"));
    Platform::AudioEngine engine(std::make_unique<Platform::NullAudioBackend>(), root);
    LoadSystemCueSheets(engine);
    const auto preview = engine.FindCueSheet(kPreviewCueSheet);
    for (const auto& stage : masters.at("MusicStages")) {
        const auto cue = stage.at("previewAudioAssetPath").get<std::string>();
        ASSERT_NE(preview->Find(cue), nullptr) << cue;
        // Previews have to loop, unlike the music checked below.
        EXPECT_TRUE(preview->Find(cue)->loop) << cue;
    }
    for (const auto& variant : masters.at("MusicStageVariants")) {
        const auto asset = variant.at("audioAssetPath").get<std::string>();
        // Each variant is loaded under the same sheet name, so the sheet has to be looked up again
        // after every load.
        ASSERT_NO_THROW(engine.LoadCueSheet(kPlayingMusicCueSheet, asset)) << asset;
        const auto* music = engine.FindCueSheet(kPlayingMusicCueSheet)->Find("Default");
        ASSERT_NE(music, nullptr) << asset;
        EXPECT_FALSE(music->loop) << asset << ": a play ends when its music does";
        const auto chart =
            nlohmann::json::parse(resources.ReadText("Scores/" + variant.at("scoreAssetPath").get<std::string>()));
        // The chart's offset counts in 44100ths of a second and is 0 when absent. An offset of
        // 22050 with a last note at 60 s gives 2 + 0.5 + 60 = 62.5 s into the music.
        const double lastNote = 2.0 + chart.value("offset", 0.0) / 44100.0 +
                                LastNoteSeconds(chart.at("notes"), chart.at("BPM").get<float>());
        // Frames over the engine's sample rate is the length in seconds. It must pass the last
        // note by more than one second, so 62.5 s needs over 63.5 s of music.
        EXPECT_GT(static_cast<double>(music->clip->Frames()) / engine.SampleRate(), lastNote + 1.0) << asset;
    }
}

}  // namespace
