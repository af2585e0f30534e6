/*
 * Drives a SoundManager on a test audio rig and checks which cue each of its players holds, at
 * what volume and in what state. The tests ask for a sound, move time on with Run, then read the
 * player's time, status and volume. Run gives the rig a callback that updates the manager, which
 * is how fades and jingle completions get their turn. Where a check follows a play call with no
 * Run in between, it sees the player exactly as that call left it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Platform/Audio/AudioPlayer.h"
#include "UIKit/UIContext.h"
#include "Velmora.Presentation/Audio/AudioRig.h"
#include "Velmora.Presentation/Audio/SoundManager.h"

using namespace Velmora::Presentation;
using Platform::AudioPlayerStatus;

namespace {

class SoundManagerTest : public testing::Test {
protected:
    // The manager has no clock of its own here: its Update is handed to the rig as a callback for
    // the time being advanced. Without it a fade would stay at its first level and a completion
    // would not be reported.
    void Run(double seconds) {
        rig_.Advance(seconds, [this] { sound_.Update(); });
    }

    // Must stay declared above sound_, whose initialiser uses the rig's engine and preferences.
    // Members are built in this order and destroyed in reverse, so the rig also outlives the
    // manager.
    AudioRig rig_;
    // The five volumes all differ, so a player given another one's volume fails its test. The
    // checks below expect 0.5 on the sound effect player, 0.6 on the preview player and 0.8 on the
    // preview sound effect player.
    SoundManager sound_{*rig_.engine, rig_.preferences, SoundManagerVolumes{0.5f, 0.7f, 0.6f, 0.9f, 0.8f}};
};

TEST_F(SoundManagerTest, BGMIfNeedPlaysTheSameCueOnce) {
    sound_.PlaySystemBGMIfNeed();
    Run(0.2);
    const double played = sound_.BGMPlayer().Time();
    // Running for 0.2 s has to show as more than 150, so Time counts milliseconds, and the margin
    // allows for up to 50 of the 200 not being played yet.
    EXPECT_GT(played, 150.0);
    // Title is the cue PlaySystemBGMIfNeed has already started. A restart would drop Time to 0,
    // below the value saved in played.
    sound_.PlayBGMIfNeed(BGMCue::Title);
    EXPECT_GE(sound_.BGMPlayer().Time(), played) << "not started over";
    EXPECT_EQ(sound_.PlayingBGMCueId(), 0);
    EXPECT_TRUE(sound_.BGMPlaying());

    sound_.PlayBGMIfNeed(BGMCue::Prologue);
    EXPECT_EQ(sound_.BGMPlayer().Time(), 0.0) << "another cue starts over";
    EXPECT_EQ(sound_.BGMPlayer().CueSheetName(), "BGM");
    EXPECT_EQ(sound_.PlayingBGMCueId(), 1);

    sound_.StopBGM();
    EXPECT_EQ(sound_.BGMPlayer().Status(), AudioPlayerStatus::Stop);
    // No cue is -1 rather than 0, because 0 is the id of Title. The stop has to clear the id, or
    // the next request for Prologue would count as already playing and stay silent.
    EXPECT_EQ(sound_.PlayingBGMCueId(), -1);
    EXPECT_FALSE(sound_.BGMPlaying());
    sound_.PlayBGMIfNeed(BGMCue::Prologue);
    EXPECT_EQ(sound_.BGMPlayer().Status(), AudioPlayerStatus::Playing) << "after a stop the same cue plays again";
}

TEST_F(SoundManagerTest, PreviewPlaysTheSameCueOnce) {
    sound_.PlayPreview("stage1");
    Run(0.2);
    const double played = sound_.PreviewPlayer().Time();
    sound_.PlayPreview("stage1");
    EXPECT_GE(sound_.PreviewPlayer().Time(), played);
    sound_.PlayPreview("stage2");
    EXPECT_EQ(sound_.PreviewPlayer().Time(), 0.0);
    EXPECT_EQ(sound_.PreviewPlayer().CueName(), "stage2");
    EXPECT_TRUE(sound_.PreviewPlaying());
    sound_.StopPreview();
    EXPECT_FALSE(sound_.PreviewPlaying());
    EXPECT_EQ(sound_.PreviewPlayer().Status(), AudioPlayerStatus::Stop);
}

// Each new preview rises from silence to the player's volume; the same cue asked for again
// keeps its level, and a stop in the middle of a rise leaves the volume whole for the next.
TEST_F(SoundManagerTest, APreviewFadesInFromSilence) {
    sound_.PlayPreview("stage1");
    EXPECT_EQ(sound_.PreviewPlayer().Volume(), 0.0f);
    Run(SoundManager::kPreviewFadeInSeconds / 2);
    const float half = sound_.PreviewPlayer().Volume();
    EXPECT_GT(half, 0.0f);
    // A straight-line fade would stand at 0.3 here, half of 0.6, so the strict comparison demands
    // a curve that starts slowly.
    EXPECT_LT(half, 0.6f * 0.5f) << "quieter than halfway at half the time";
    sound_.PlayPreview("stage1");
    EXPECT_GE(sound_.PreviewPlayer().Volume(), half) << "the same cue goes on rising";
    // With the half already run this makes one and a half fade lengths, so the rise is over and
    // the volume rests at the full 0.6.
    Run(SoundManager::kPreviewFadeInSeconds);
    EXPECT_FLOAT_EQ(sound_.PreviewPlayer().Volume(), 0.6f);

    sound_.PlayPreview("stage2");
    EXPECT_EQ(sound_.PreviewPlayer().Volume(), 0.0f) << "another cue rises again";
    Run(0.1);
    sound_.StopPreview();
    EXPECT_FLOAT_EQ(sound_.PreviewPlayer().Volume(), 0.6f);
    Run(1.0);
    EXPECT_FLOAT_EQ(sound_.PreviewPlayer().Volume(), 0.6f) << "no fade runs on after the stop";
}

TEST_F(SoundManagerTest, JingleCompletionComesOnceAtItsEnd) {
    int completions = 0;
    sound_.PlayGameClear([&] { ++completions; });
    Run(0.2);
    EXPECT_EQ(completions, 0) << "the jingle lasts 0.3 s";
    // The total is now 0.4 s, past the jingle's 0.3 s, while the check before it stood at 0.2 s.
    Run(0.2);
    EXPECT_EQ(completions, 1);
    Run(1.0);
    EXPECT_EQ(completions, 1);
}

TEST_F(SoundManagerTest, NewJingleDropsTheWaitingCompletion) {
    int first = 0;
    int second = 0;
    sound_.PlayGameClear([&] { ++first; });
    // Only 0.2 s of the 0.3 s jingle has passed, so the first completion is still waiting when the
    // second jingle replaces it.
    Run(0.2);
    sound_.PlayGameClear([&] { ++second; });
    Run(1.0);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(SoundManagerTest, PreviewTapUsesTheTapVolumePreference) {
    // Changed after the manager was built, so the preference has to be read at each tap: 0.8 *
    // 0.25 gives 0.2, and the later 1.0 gives the full 0.8.
    rig_.preferences.tapVolume = 0.25f;
    sound_.PreviewTap();
    EXPECT_FLOAT_EQ(sound_.PreviewSoundEffectPlayer().Volume(), 0.8f * 0.25f);
    EXPECT_EQ(sound_.PreviewSoundEffectPlayer().CueSheetName(), "PlayingSE");
    EXPECT_EQ(sound_.PreviewSoundEffectPlayer().CueName(), "Tap");
    rig_.preferences.tapVolume = 1.0f;
    sound_.PreviewTap();
    EXPECT_FLOAT_EQ(sound_.PreviewSoundEffectPlayer().Volume(), 0.8f);
}

TEST_F(SoundManagerTest, SystemSoundsPlayOnTheSoundEffectPlayer) {
    struct Case {
        std::function<void()> play;
        const char* cue;
    };
    const Case cases[] = {
        {[this] { sound_.PlayTap(); }, "Tap"},
        {[this] { sound_.PlayStart(); }, "Start"},
        {[this] { sound_.PlaySE(SystemCue::FullCombo); }, "6"},
        {[this] { sound_.UISoundPlay("GetStar"); }, "GetStar"},
        {[this] {  // a button's sound, through the UI context it is installed in
             UIKit::UIContext context;
             context.Install(sound_);
             context.SoundPlayable()->UISoundPlay("Unlock");
         },
         "Unlock"},
    };
    // Every case uses the same player, so each one has to replace the cue left by the one before.
    for (const auto& c : cases) {
        c.play();
        EXPECT_EQ(sound_.SoundEffectPlayer().CueSheetName(), "System");
        EXPECT_EQ(sound_.SoundEffectPlayer().CueName(), c.cue);
        EXPECT_EQ(sound_.SoundEffectPlayer().Status(), AudioPlayerStatus::Playing);
    }
    EXPECT_FLOAT_EQ(sound_.SoundEffectPlayer().Volume(), 0.5f);
}

TEST_F(SoundManagerTest, UnknownButtonSoundIsNotFatal) {
    EXPECT_NO_THROW(sound_.UISoundPlay("NoSuchCue"));
}

TEST_F(SoundManagerTest, ReturningFromTheBackgroundRestartsWhatShouldPlay) {
    rig_.WriteSheet("BGM", {{"Title", 0, 0.1}, {"Prologue", 1, 0.1}});  // short, so it ends
    // The engine has to load the rewritten sheet before the music starts, so that the 0.1 s cues
    // are the ones played and the 0.5 s run outlasts them.
    rig_.engine->LoadCueSheet("BGM", "BGM");
    sound_.PlaySystemBGMIfNeed();
    Run(0.5);
    // PlayEnd means the music ran out by itself, unlike Stop after StopBGM. That difference is
    // what makes it music that should still be playing on resume.
    ASSERT_EQ(sound_.BGMPlayer().Status(), AudioPlayerStatus::PlayEnd);
    sound_.OnApplicationResume();
    EXPECT_EQ(sound_.BGMPlayer().Status(), AudioPlayerStatus::Playing);
    EXPECT_EQ(sound_.PreviewPlayer().Status(), AudioPlayerStatus::Stop) << "no preview was playing";
}

}  // namespace
