#include <gtest/gtest.h>

#include "Platform/Audio/AudioEngine.h"
#include "Platform/Audio/NullAudioBackend.h"
#include "Platform/Services/ResourceFolder.h"
#include "Velmora.Presentation/Audio/CueNames.h"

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
    for (const auto& c : cases) {
        if (!engine.FindCueSheet(c.sheet)) {
            ASSERT_NO_THROW(engine.LoadCueSheet(c.sheet, c.sheet)) << c.sheet;
        }
        const auto sheet = engine.FindCueSheet(c.sheet);
        const auto* cue = sheet->Find(c.cue);
        ASSERT_NE(cue, nullptr) << c.sheet << " " << c.cue;
        EXPECT_EQ(sheet->Find(c.number), cue) << c.sheet << " " << c.cue;
        EXPECT_EQ(cue->loop, c.loop) << c.sheet << " " << c.cue;
        EXPECT_GT(cue->clip->Frames(), 0) << c.sheet << " " << c.cue;
    }
}

}  // namespace
