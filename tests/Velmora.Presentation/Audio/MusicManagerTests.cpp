/*
 * Drives a MusicManager over an AudioRig, which supplies the engine, preferences and a clock that
 * moves only when a test advances it. A typical test writes a song through Manager, calls Setup
 * and Play, then uses Run to move time on with an Update at each step. Timing tests compare Time()
 * with the music player's position, which is in milliseconds and runs two seconds ahead of chart
 * time. The others check player status, cue names, volumes and loaded sheets.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Platform/Audio/AudioPlayer.h"
#include "Velmora.Presentation/Audio/AudioRig.h"
#include "Velmora.Presentation/Audio/MusicManager.h"

using namespace Velmora::Presentation;
using Platform::AudioPlayerStatus;
using testing::HasSubstr;

namespace {

// Owns one rig and at most one manager built on it. Manager has to be called before Run, which
// uses manager_ unchecked, and a reference it returned dies at the next Manager or Reset.
class MusicManagerTest : public testing::Test {
protected:
    // A song of `seconds` under the asset name "song".
    MusicManager& Manager(double songSeconds = 60.0, MusicManagerVolumes volumes = {},
                          MusicClockSteering steering = {}) {
        rig_->WriteSheet("song", {{"Default", 0, songSeconds}});
        // Assignment alone would destroy the old manager only after the new one had been
        // constructed, leaving two on the same engine for a moment.
        manager_.reset();
        manager_ = std::make_unique<MusicManager>(*rig_->engine, rig_->preferences, rig_->clock, volumes, steering);
        return *manager_;
    }
    void Run(double seconds) {
        rig_->Advance(seconds, [this] { manager_->Update(); });
    }

    void Reset() {
        // The manager goes before the rig whose engine it was built on. Afterwards there is no
        // manager until Manager is called again.
        manager_.reset();
        rig_ = std::make_unique<AudioRig>();
    }

    // Declared before manager_, so it is destroyed after it: members go in reverse order.
    std::unique_ptr<AudioRig> rig_ = std::make_unique<AudioRig>();
    std::unique_ptr<MusicManager> manager_;
};

TEST_F(MusicManagerTest, ClockBeforePlayAndWithTheTapOffset) {
    struct Case {
        float tapOffset;  // sixtieths of a second
        // The tap offset over 60: 6 gives 0.1 s and -30 gives -0.5 s.
        float offsetSeconds;
    };
    for (const auto c : {Case{0.0f, 0.0f}, Case{6.0f, 0.1f}, Case{-30.0f, -0.5f}}) {
        // Set before the manager is built and the song set up, so the whole case runs with this
        // offset.
        rig_->preferences.tapOffset = c.tapOffset;
        auto& manager = Manager();
        manager.Setup("song");
        Run(1.0);
        // A position of 0 reads as -2 s less the offset, so 6 sixtieths give -2.1 and -30 give
        // -1.5. The second just run must not show, as nothing plays yet.
        EXPECT_NEAR(manager.Time(), -2.0f - c.offsetSeconds, 1e-6) << "before play, offset " << c.tapOffset;
        manager.Play();
        Run(5.0);
        // The first callback after Play may come up to one buffer (5.3 ms) later.
        EXPECT_NEAR(manager.Time(), 3.0f - c.offsetSeconds, 0.006) << "playing, offset " << c.tapOffset;
        const double heard = manager.MusicPlayer().Time() / 1000.0;
        // Far tighter than the check above, because a late first callback delays the player and
        // the clock alike and drops out of the difference.
        EXPECT_NEAR(manager.Time(), heard - 2.0 - c.offsetSeconds, 0.0005) << "playing, offset " << c.tapOffset;
    }
}

// Heard 512 frames (10.7 ms) after each callback: from the play and from each resume the clock
// holds until the first sample is heard, then reads what is heard at every frame, with no
// transient to steer away (an anchor at the call would read up to 16 ms ahead).
TEST_F(MusicManagerTest, TheClockStartsWhereTheSoundDoes) {
    // Replaces the fixture's rig while no manager exists yet, so nothing is left pointing at the
    // old engine.
    rig_ = std::make_unique<AudioRig>(512);
    auto& manager = Manager();
    manager.Setup("song");
    Run(0.3);
    for (const char* start : {"play", "resume", "second resume"}) {
        // Wrapped in a string_view to compare the text; two const char* would compare addresses.
        if (std::string_view(start) == "play") {
            manager.Play();
        } else {
            manager.Pause();
            Run(1.0);
            manager.Resume();
        }
        // The position at the call, in chart time. Frames that still read exactly this value count
        // as coming before the sound.
        const double startedAt = manager.MusicPlayer().Time() / 1000.0 - 2.0;
        double worst = 0.0;
        int framesBeforeTheSound = 0;
        // Advances the rig directly instead of through Run, so that clock and player can be
        // compared after each Update. A short jump at the start would be gone by the end of the
        // second.
        rig_->Advance(1.0, [&] {
            manager.Update();
            const double heard = manager.MusicPlayer().Time() / 1000.0 - 2.0;
            if (heard == startedAt) {
                ++framesBeforeTheSound;
            }
            worst = std::max(worst, std::abs(manager.Time() - heard));
        });
        EXPECT_LT(worst, 0.0002) << start;
        EXPECT_LE(framesBeforeTheSound, 1) << start << ": heard at most 16 ms after the call";
    }
}

TEST_F(MusicManagerTest, PauseForTenSecondsAndResumeContinuesWhereItStopped) {
    auto& manager = Manager();
    manager.Setup("song");
    manager.Play();
    // 32 s of music less the two-second lead gives chart time 30.
    Run(32.0);
    const float beforePause = manager.Time();
    EXPECT_NEAR(beforePause, 30.0f, 0.001);
    manager.Pause();
    EXPECT_FALSE(manager.IsEnabled());
    EXPECT_NEAR(manager.Time(), beforePause, 0.001) << "no jump at the pause";
    Run(10.0);
    EXPECT_NEAR(manager.Time(), beforePause, 0.001) << "paused time does not count";
    manager.Resume();
    EXPECT_NEAR(manager.Time(), beforePause, 0.001);
    Run(1.0);
    EXPECT_NEAR(manager.Time(), beforePause + 1.0f, 0.002);
}

TEST_F(MusicManagerTest, StatusStreamEndsWithOnePlayEndAndTheClockRunsOn) {
    auto& manager = Manager(3.0);
    manager.Setup("song");
    std::vector<AudioPlayerStatus> statuses;
    // Subscribed before Play, so the count below covers the whole run of the song.
    auto subscription =
        manager.StatusAsObservable().Subscribe([&](const AudioPlayerStatus& s) { statuses.push_back(s); });
    Run(0.5);
    EXPECT_TRUE(statuses.empty()) << "nothing before play";
    manager.Play();
    // Outlasts the 3 s song by two seconds; those idle frames must add no further values after
    // PlayEnd.
    Run(5.0);
    ASSERT_FALSE(statuses.empty());
    EXPECT_EQ(std::count(statuses.begin(), statuses.end(), AudioPlayerStatus::PlayEnd), 1);
    EXPECT_EQ(statuses.back(), AudioPlayerStatus::PlayEnd);
    // 3 s at 60 frames a second is 180 values, give or take two at the ends.
    EXPECT_NEAR(static_cast<double>(statuses.size()), 3.0 * 60, 2.0) << "one value a frame while running";
    EXPECT_FALSE(manager.IsEnabled());
    const float atEnd = manager.Time();
    Run(2.0);
    EXPECT_NEAR(manager.Time(), atEnd + 2.0f, 1e-4) << "after play end the clock follows real time";
}

// After the end the clock runs on real time until a new song is set up; from then it reads the
// player again until that song plays.
TEST_F(MusicManagerTest, AfterTheEndAPauseRunsOnAndANewSetupReadsThePlayerAgain) {
    auto& manager = Manager(1.0);
    manager.Setup("song");
    manager.Play();
    // The 1 s song is over halfway through this run, so the Pause below meets a clock already
    // running on real time.
    Run(2.0);
    ASSERT_FALSE(manager.IsEnabled());
    const float atEnd = manager.Time();
    manager.Pause();
    Run(1.0);
    EXPECT_NEAR(manager.Time(), atEnd + 1.0f, 1e-4) << "a pause after the end does not hold the clock";
    manager.Setup("song");
    const float setUp = manager.Time();
    EXPECT_NEAR(setUp, manager.MusicPlayer().Time() / 1000.0 - 2.0, 1e-6);
    Run(0.5);
    // Exact equality works here because the clock just repeats the player's position, which stands
    // still until Play.
    EXPECT_EQ(manager.Time(), setUp) << "no longer on real time";
    manager.Play();
    Run(0.5);
    EXPECT_NEAR(manager.Time(), -1.5f, 0.006);
}
// PlayLongPress hands out a handle for each held note. The sound runs while at least one is alive,
// and a handle lets go through Dispose or by going out of scope.
TEST_F(MusicManagerTest, LongPressSoundIsSharedUntilTheLastHolderLetsGo) {
    auto& manager = Manager();
    manager.Setup("song");
    auto first = manager.PlayLongPress();
    auto second = manager.PlayLongPress();
    EXPECT_EQ(manager.LongPressPlayer().Status(), AudioPlayerStatus::Playing);
    EXPECT_EQ(manager.LongPressPlayer().CueName(), "Long");
    first.Dispose();
    Run(0.1);
    EXPECT_EQ(manager.LongPressPlayer().Status(), AudioPlayerStatus::Playing) << "one note is still held";
    second.Dispose();
    EXPECT_EQ(manager.LongPressPlayer().Status(), AudioPlayerStatus::Stop);
    {
        // Released by the closing brace rather than by Dispose; the status check after the block
        // relies on that.
        auto third = manager.PlayLongPress();  // a new count after all were released
        EXPECT_EQ(manager.LongPressPlayer().Status(), AudioPlayerStatus::Playing);
    }
    EXPECT_EQ(manager.LongPressPlayer().Status(), AudioPlayerStatus::Stop);
}

TEST_F(MusicManagerTest, PauseHoldsTheLongPressSoundOnlyWhileOneRuns) {
    auto& manager = Manager();
    manager.Setup("song");
    manager.Play();
    auto held = manager.PlayLongPress();
    manager.Pause();
    EXPECT_TRUE(manager.LongPressPlayer().IsPaused());
    EXPECT_TRUE(manager.MusicPlayer().IsPaused());
    manager.Resume();
    EXPECT_FALSE(manager.LongPressPlayer().IsPaused());
    // With the last handle gone the sound is stopped, so the second Pause finds nothing to hold
    // and leaves the long press player unpaused.
    held.Dispose();
    manager.Pause();
    EXPECT_FALSE(manager.LongPressPlayer().IsPaused());
}

TEST_F(MusicManagerTest, HandleOutlivingTheManagerIsHarmless) {
    auto& manager = Manager();
    manager.Setup("song");
    auto held = manager.PlayLongPress();
    // Destroys the manager while a handle is still out. The Dispose below has to cope without it;
    // the test has no expectation beyond getting through.
    manager_.reset();
    held.Dispose();
}

TEST_F(MusicManagerTest, SoundEffectsUseTheirCues) {
    auto& manager = Manager();
    manager.Setup("song");
    struct Case {
        void (MusicManager::*play)();
        const Platform::AudioPlayer& player;
        const char* cue;
    };
    // Good and Bad share the cue of Great. The tap cues all go to one player, so each row must
    // replace the cue left by the row before.
    const Case cases[] = {
        {&MusicManager::PlayTap, manager.TapPlayer(), "Tap"},
        {&MusicManager::PlayPerfect, manager.TapPlayer(), "Perfect"},
        {&MusicManager::PlayGreat, manager.TapPlayer(), "Great"},
        {&MusicManager::PlayGood, manager.TapPlayer(), "Great"},
        {&MusicManager::PlayBad, manager.TapPlayer(), "Great"},
        {&MusicManager::PlayFlick, manager.TapPlayer(), "Flick"},
        {&MusicManager::PlayFeverEnter, manager.SoundEffectPlayer(), "FeverEnter"},
        {&MusicManager::PlayBeginLongPress, manager.LongPressPlayer(), "Long"},
    };
    for (const auto& c : cases) {
        (manager.*c.play)();
        EXPECT_EQ(c.player.CueSheetName(), "PlayingSE") << c.cue;
        EXPECT_EQ(c.player.CueName(), c.cue);
        EXPECT_EQ(c.player.Status(), AudioPlayerStatus::Playing) << c.cue;
    }
    // The last row left the long sound playing, so this call has something to stop.
    manager.PlayEndLongPress();
    EXPECT_EQ(manager.LongPressPlayer().Status(), AudioPlayerStatus::Stop);
}

TEST_F(MusicManagerTest, TapVolumeScalesTheDefaultVolumes) {
    rig_->preferences.tapVolume = 0.5f;
    auto& manager = Manager(60.0, MusicManagerVolumes{0.9f, 0.8f, 0.4f, 0.6f});
    manager.SetTapSEVolume(rig_->preferences.TapSE_Volume());
    // Defaults times 0.5: tap 0.8 to 0.4, long press 0.4 to 0.2, effects 0.6 to 0.3.
    EXPECT_FLOAT_EQ(manager.TapPlayer().Volume(), 0.4f);
    EXPECT_FLOAT_EQ(manager.LongPressPlayer().Volume(), 0.2f);
    EXPECT_FLOAT_EQ(manager.SoundEffectPlayer().Volume(), 0.3f);
    EXPECT_FLOAT_EQ(manager.MusicPlayer().Volume(), 0.9f) << "the music keeps its own";
    manager.SetTapSEVolume(1.0f);
    // Scaling the current 0.4 by 1 would leave it at 0.4; 0.8 shows that the default is kept
    // apart.
    EXPECT_FLOAT_EQ(manager.TapPlayer().Volume(), 0.8f) << "from the default, not the last volume";
}

TEST_F(MusicManagerTest, SetupReplacesTheMusicAndFreesVoices) {
    rig_->WriteSheet("chara1", {{"Hello", 0, 0.1}});
    rig_->engine->LoadCueSheet("Chara1", "chara1");
    auto& manager = Manager();
    // Tells the manager which sheet holds a character's voice, so that Setup knows to unload
    // "Chara1".
    manager.SetCharacterVoiceSettings({{1, "Chara1"}});
    manager.Setup("song");
    EXPECT_EQ(rig_->engine->FindCueSheet("Chara1"), nullptr);
    const auto first = rig_->engine->FindCueSheet("PlayingMusic");
    manager.Setup("song");
    // Setting up the same song again still loads a new sheet under the same name.
    EXPECT_NE(rig_->engine->FindCueSheet("PlayingMusic"), first);
    EXPECT_EQ(manager.MusicPlayer().CueName(), "Default");
}

TEST_F(MusicManagerTest, MissingMusicIsAnErrorNamingIt) {
    auto& manager = Manager();
    try {
        manager.Setup("nothing");
        // Reached only if Setup did not throw.
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_THAT(e.what(), HasSubstr("nothing"));
    }
}

// The device's sample clock runs 1000 ppm fast: in 20 s the music gets 20 ms ahead of the
// system clock. Steered, the clock stays with what is heard; unsteered, it falls behind.
TEST_F(MusicManagerTest, ClockFollowsADeviceWhoseSampleClockDrifts) {
    struct Case {
        bool steered;
        double ppm;
        double lowest;
        double highest;
    };
    // Bounds on heard minus clock, in seconds. Over the 21 s run, 1000 ppm adds up to 21 ms,
    // inside 18 to 22 ms when unsteered; steering must keep it under 1 ms either way.
    const Case cases[] = {{true, 1000, -0.001, 0.001},
                          {true, -1000, -0.001, 0.001},
                          {false, 1000, 0.018, 0.022},
                          {false, -1000, -0.022, -0.018}};
    for (const auto& c : cases) {
        // A new rig per case, so no drift or time carries over from the last one.
        Reset();
        rig_->ppm = c.ppm;
        MusicClockSteering steering;
        steering.enabled = c.steered;
        // Longer than the 21 s run, so the song cannot end and switch the clock to real time.
        auto& manager = Manager(25.0, {}, steering);
        manager.Setup("song");
        manager.Play();
        Run(21.0);
        const double heard = manager.MusicPlayer().Time() / 1000.0 - 2.0;
        const double behind = heard - manager.Time();
        EXPECT_GT(behind, c.lowest) << "steered " << c.steered << ", ppm " << c.ppm;
        EXPECT_LT(behind, c.highest) << "steered " << c.steered << ", ppm " << c.ppm;
    }
}

}  // namespace
