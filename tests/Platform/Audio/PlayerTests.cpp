#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include "Platform/Audio/AudioEngine.h"
#include "Platform/Audio/AudioPlayer.h"
#include "Platform/Audio/NullAudioBackend.h"

using namespace Platform;

namespace {

constexpr double kMsPerFrame = 1000.0 / 48000.0;

// A clip whose every frame holds the same value, so the output shows which voice played.
Cue ConstantCue(std::string name, int number, std::int64_t frames, float value, bool loop = false) {
    auto clip = std::make_shared<AudioClip>();
    clip->sampleRate = 48000;
    clip->samples.assign(static_cast<std::size_t>(frames) * 2, value);
    return Cue{std::move(name), number, loop, clip};
}

// A clip counting its frames (1, 2, 3 ...), so the output shows where in the clip we are.
Cue RampCue(std::string name, std::int64_t frames, bool loop = false) {
    auto clip = std::make_shared<AudioClip>();
    clip->sampleRate = 48000;
    for (std::int64_t i = 0; i < frames; ++i) {
        clip->samples.push_back(static_cast<float>(i + 1) / 65536.0f);
        clip->samples.push_back(static_cast<float>(i + 1) / 65536.0f);
    }
    return Cue{std::move(name), 0, loop, clip};
}

float Left(std::span<const float> out, std::size_t frame) {
    return out[2 * frame];
}
float FrameValue(std::span<const float> out, std::size_t frame) {
    return Left(out, frame) * 65536.0f;
}

class PlayerTest : public testing::Test {
protected:
    void SetUp() override {
        auto backend = std::make_unique<NullAudioBackend>(48000, 256, 0);
        backend_ = backend.get();
        engine_ = std::make_unique<AudioEngine>(std::move(backend), "");
        std::vector<Cue> cues;
        cues.push_back(ConstantCue("Short", 0, 300, 0.25f));
        cues.push_back(ConstantCue("Loud", 1, 48000, 0.5f));
        cues.push_back(ConstantCue("Loop", 2, 100, 0.125f, true));
        cues.push_back(RampCue("Ramp", 4800));
        cues.back().number = 3;
        engine_->AddCueSheet("S", std::move(cues));
    }

    std::unique_ptr<AudioPlayer> Player(const std::string& cue) {
        auto player = engine_->CreatePlayer();
        player->SetCueSheet("S");
        player->SetCue(cue);
        return player;
    }

    NullAudioBackend* backend_ = nullptr;
    std::unique_ptr<AudioEngine> engine_;
};

TEST_F(PlayerTest, TimeCountsFramesTheDeviceHasPlayed) {
    struct Case {
        std::int64_t latency;
        int renders;
        double expectedMs;
    };
    // The null device's clock is the frames rendered so far, and each frame is heard `latency`
    // frames after it was rendered.
    const Case cases[] = {
        {0, 0, 0.0},   {0, 1, 256 * kMsPerFrame},  {0, 3, 768 * kMsPerFrame}, {128, 2, 384 * kMsPerFrame},
        {512, 2, 0.0}, {512, 4, 512 * kMsPerFrame}};
    for (const auto& c : cases) {
        SetUp();
        backend_->SetLatencyFrames(c.latency);
        auto player = Player("Loud");
        player->Play();
        for (int i = 0; i < c.renders; ++i) {
            backend_->Render(256);
        }
        EXPECT_NEAR(player->Time(), c.expectedMs, 1e-9) << "latency " << c.latency << ", renders " << c.renders;
    }
}

TEST_F(PlayerTest, TimeRunsOnWithTheDeviceClockBetweenCallbacks) {
    double now = 0.0;
    backend_->SetClock([&now] { return now; });
    auto player = Player("Loud");
    player->Play();
    backend_->Render(256);  // at 0: frames 0..255 are heard from now on
    now = 2.0 / 1000.0;
    EXPECT_NEAR(player->Time(), 2.0, 1e-9);
    now = 1.0;  // no callback for a second: never past what was handed over
    EXPECT_NEAR(player->Time(), 256 * kMsPerFrame, 1e-9);
}

// Headless, the device renders what fell due once a frame. Read at each frame's start, the
// music is exactly where it is, whatever the frame rate: the device asks for each buffer as it
// begins to play it. (Asked for one only once it had been played through, it reported the
// music up to a buffer behind, a sawtooth the music clock then chased.)
TEST_F(PlayerTest, FreeRunningDeviceReportsTheMusicExactlyAtEachFrame) {
    for (const int fps : {30, 60, 144, 240}) {
        SCOPED_TRACE(fps);
        SetUp();
        double now = 10.0;
        backend_->SetClock([&now] { return now; });
        backend_->SetFreeRunning(true);
        auto player = Player("Loud");
        player->Play();
        engine_->Update();  // the first buffer renders at once: the music begins now
        const double start = now;
        for (int frame = 1; frame < 25; ++frame) {  // within the one-second cue
            now = start + frame / static_cast<double>(fps);
            engine_->Update();
            EXPECT_NEAR(player->Time(), (now - start) * 1000.0, 1e-6) << "frame " << frame;
        }
    }
}

// An audio server that takes four buffers at a time: four callbacks back to back every 21 ms,
// heard from 512 frames after the first of them. Between deliveries the time runs on with the
// device, neither stopping two buffers after the last callback nor running three buffers ahead.
TEST_F(PlayerTest, TimeFollowsTheDeviceThroughBurstsOfCallbacks) {
    double now = 0.0;
    backend_->SetClock([&now] { return now; });
    backend_->SetLatencyFrames(512);
    engine_->AddCueSheet("Long", {ConstantCue("Song", 0, 48000 * 3, 0.5f)});
    auto player = engine_->CreatePlayer();
    player->SetCueSheet("Long");
    player->Play("Song");
    const double period = 256.0 / 48000.0;
    for (int delivery = 0; delivery < 100; ++delivery) {
        now = 4 * delivery * period;
        for (int i = 0; i < 4; ++i) {
            backend_->Render(256);
            now += 20e-6;
        }
        for (const double into : {0.5, 1.5, 2.5, 3.5}) {
            now = (4 * delivery + into) * period;
            const double heard = std::max(0.0, (4 * delivery + into) * 256 - 512);
            EXPECT_NEAR(player->Time(), heard * kMsPerFrame, 0.001) << "delivery " << delivery << " + " << into;
        }
    }
}

TEST_F(PlayerTest, PausedTimeIsNotCounted) {
    auto player = Player("Ramp");
    player->Play();
    backend_->Render(256);
    backend_->Render(256);
    player->Pause(true);
    auto out = backend_->Render(256);
    EXPECT_FLOAT_EQ(out[0], 0.0f);
    backend_->Render(256);
    EXPECT_NEAR(player->Time(), 512 * kMsPerFrame, 1e-9);
    EXPECT_EQ(player->Status(), AudioPlayerStatus::Playing);
    player->Pause(false);
    out = backend_->Render(256);
    EXPECT_FLOAT_EQ(FrameValue(out, 0), 513.0f) << "resumes where it paused";
    backend_->Render(256);
    EXPECT_NEAR(player->Time(), 1024 * kMsPerFrame, 1e-9) << "four buffers played, two paused";
}

TEST_F(PlayerTest, PlayEndComesOnceTheLastFrameIsHeard) {
    backend_->SetLatencyFrames(256);
    auto player = Player("Short");  // 300 frames
    EXPECT_EQ(player->Status(), AudioPlayerStatus::Stop);
    player->Play();
    EXPECT_EQ(player->Status(), AudioPlayerStatus::Playing) << "before the first render";
    auto out = backend_->Render(256);
    out = backend_->Render(256);
    EXPECT_FLOAT_EQ(Left(out, 43), 0.25f);
    EXPECT_FLOAT_EQ(Left(out, 44), 0.0f) << "nothing after the clip";
    backend_->Render(256);
    EXPECT_EQ(player->Status(), AudioPlayerStatus::Playing) << "frames 256..299 still to be heard";
    backend_->Render(256);
    EXPECT_EQ(player->Status(), AudioPlayerStatus::PlayEnd);
    EXPECT_NEAR(player->Time(), 300 * kMsPerFrame, 1e-9);
    player->Stop();
    EXPECT_EQ(player->Status(), AudioPlayerStatus::Stop);
}

TEST_F(PlayerTest, LoopingCueWrapsAndNeverEnds) {
    auto player = Player("Loop");  // 100 frames
    player->Play();
    const auto out = backend_->Render(256);
    for (std::size_t f = 0; f < 256; ++f) {
        ASSERT_FLOAT_EQ(out[2 * f], 0.125f) << f;
    }
    for (int i = 0; i < 10; ++i) {
        backend_->Render(256);
    }
    EXPECT_EQ(player->Status(), AudioPlayerStatus::Playing);
    EXPECT_NEAR(player->Time(), 2816 * kMsPerFrame, 1e-9);
}

TEST_F(PlayerTest, PlayersMixWithTheirVolumes) {
    auto a = Player("Short");
    auto b = Player("Loud");
    a->SetVolume(0.5f);
    a->Play();
    b->Play();
    auto out = backend_->Render(256);
    EXPECT_FLOAT_EQ(out[10], 0.25f * 0.5f + 0.5f);
    b->SetVolume(0.0f);  // glides to silence over one buffer
    out = backend_->Render(256);
    EXPECT_GT(out[2], 0.125f);
    EXPECT_FLOAT_EQ(Left(out, 255), 0.0f);
    EXPECT_NEAR(Left(out, 43) - Left(out, 44), 0.125f, 0.002f) << "a ended at frame 300";
}

TEST_F(PlayerTest, NonFiniteSoundOrVolumeCannotPoisonTheMix) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    auto poisoned = std::make_shared<AudioClip>();
    poisoned->sampleRate = 48000;
    poisoned->samples = {nan, nan, inf, inf, -inf, -inf, nan, inf};
    engine_->AddCueSheet("P", {Cue{"Bad", 0, false, poisoned}});
    auto bad = engine_->CreatePlayer();
    bad->SetCueSheet("P");
    bad->Play("Bad");
    auto loud = Player("Loud");
    loud->Play();
    std::vector<std::unique_ptr<AudioPlayer>> badVolumes;
    for (const float volume : {nan, inf}) {
        badVolumes.push_back(Player("Loud"));
        badVolumes.back()->SetVolume(volume);
        badVolumes.back()->Play();
    }
    for (const float sample : backend_->Render(4)) {
        EXPECT_FLOAT_EQ(sample, 0.5f) << "only the sound that makes sense is heard";
    }

    // Whatever reaches the mixer itself, what leaves it is a number between -1 and 1.
    AudioMixer mixer(48000);
    const int voice = mixer.AcquireVoice();
    VoiceRequest request;
    request.generation = 1;
    request.clip = poisoned.get();
    mixer.Request(voice, request);
    std::vector<float> out(8);
    mixer.Render(out.data(), 4, 0, 0.0);
    for (const float sample : out) {
        EXPECT_TRUE(sample >= -1.0f && sample <= 1.0f) << sample;
    }
}

TEST_F(PlayerTest, PlayRestartsAndStopSilences) {
    auto player = Player("Ramp");
    player->Play();
    backend_->Render(256);
    player->Play();
    auto out = backend_->Render(256);
    EXPECT_FLOAT_EQ(FrameValue(out, 0), 1.0f);
    player->Stop();
    out = backend_->Render(256);
    EXPECT_FLOAT_EQ(out[0], 0.0f);
    EXPECT_EQ(player->Time(), 0.0);
}

TEST_F(PlayerTest, CuesByNameOrNumber) {
    auto player = Player("Short");
    player->Play(1);
    EXPECT_EQ(player->CueName(), "1");
    EXPECT_FLOAT_EQ(backend_->Render(4)[0], 0.5f);
    player->Play("Loop");
    EXPECT_EQ(player->CueName(), "Loop");
    EXPECT_FLOAT_EQ(backend_->Render(4)[0], 0.125f);
}

TEST_F(PlayerTest, UnknownSheetOrCueIsAnError) {
    auto player = Player("Nope");
    EXPECT_THROW(player->Play(), std::runtime_error);
    EXPECT_THROW(player->Play(42), std::runtime_error);
    player->SetCueSheet("Other");
    EXPECT_THROW(player->Play("Short"), std::runtime_error);
    EXPECT_EQ(player->Status(), AudioPlayerStatus::Stop);
}

TEST_F(PlayerTest, RemovedSheetKeepsWhatPlaysButStartsNothingNew) {
    auto player = Player("Loud");
    player->Play();
    engine_->RemoveCueSheet("S");
    EXPECT_FLOAT_EQ(backend_->Render(16)[0], 0.5f);
    EXPECT_THROW(player->Play(), std::runtime_error);
}

TEST_F(PlayerTest, VoicesComeBackWhenPlayersGo) {
    for (int i = 0; i < 3 * AudioMixer::kMaxVoices; ++i) {
        auto player = Player("Loud");
        player->Play();
        backend_->Render(16);
    }
    std::vector<std::unique_ptr<AudioPlayer>> all;
    all.reserve(AudioMixer::kMaxVoices);
    for (int i = 0; i < AudioMixer::kMaxVoices; ++i) {
        all.push_back(engine_->CreatePlayer());
    }
    EXPECT_THROW(engine_->CreatePlayer(), std::runtime_error);
    all.pop_back();
    auto fresh = Player("Short");
    EXPECT_EQ(fresh->Status(), AudioPlayerStatus::Stop) << "a reused voice starts clean";
    EXPECT_FLOAT_EQ(backend_->Render(16)[0], 0.0f);
}

}  // namespace
