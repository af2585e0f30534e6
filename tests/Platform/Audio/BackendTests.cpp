/*
 * Checks when the engine picks the null audio device and how that device paces its rendering. The
 * tests move a clock by hand, call Update and count the frames rendered, which grow in whole
 * buffers as soon as a buffer has begun.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "Foundation/Clock/Clock.h"
#include "Platform/Audio/AudioEngine.h"
#include "Platform/Audio/AudioPlayer.h"
#include "Platform/Audio/NullAudioBackend.h"

using namespace Platform;

namespace {

TEST(AudioEngineOpen, HeadlessOrDummyDriverGetsTheNullDevice) {
    // Changes the environment of the whole process and is not undone. The headless pass must give
    // the null device anyway; the other depends on this driver name.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    for (const bool headless : {true, false}) {
        AudioEngineOptions options;
        options.headless = headless;
        const auto engine = AudioEngine::Open(options);
        EXPECT_EQ(engine->Backend().Name(), "null");
        EXPECT_EQ(engine->SampleRate(), 48000);
        EXPECT_EQ(engine->Backend().BufferFrames(), 256);
    }
}

// Headless frames on the fixed-step clock run faster than real time; the music must keep their pace.
TEST(AudioEngineOpen, NullDeviceRunsOnTheClockItIsGiven) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Foundation::FixedStepClock clock;
    AudioEngineOptions options;
    options.clock = &clock;
    const auto engine = AudioEngine::Open(options);
    // The reference cast throws if the engine opened some other device.
    const auto& device = dynamic_cast<const NullAudioBackend&>(engine->Backend());
    // Marks the start from which the device counts; the second that follows is measured from here.
    engine->Update();
    clock.Advance(1.0);
    engine->Update();
    // 48000 / 256 = 187.5, so buffers 0 to 187 have begun, which makes 188.
    EXPECT_EQ(device.RenderedFrames(), 188 * 256) << "every buffer begun within the second, at once";
    EXPECT_EQ(engine->Now(), 1.0);
}

TEST(NullAudioBackend, FreeRunningKeepsUpWithItsClockInWholeBuffers) {
    // A start other than zero shows that played time is measured from the first free-running
    // update.
    double now = 5.0;
    auto backend = std::make_unique<NullAudioBackend>(48000, 256, 0);
    // The engine takes ownership below, so this pointer is good only while the engine lives.
    auto* device = backend.get();
    device->SetClock([&now] { return now; });
    AudioEngine engine(std::move(backend), "");
    engine.Update();
    EXPECT_EQ(device->RenderedFrames(), 0) << "not free-running";
    device->SetFreeRunning(true);
    engine.Update();
    EXPECT_EQ(device->RenderedFrames(), 256) << "starts playing now, asking for its first buffer";
    now += 0.1;  // 4800 frames played: buffers 0 to 18 have begun
    engine.Update();
    EXPECT_EQ(device->RenderedFrames(), 19 * 256);
    now += 0.1;  // 9600: up to buffer 37
    engine.Update();
    EXPECT_EQ(device->RenderedFrames(), 38 * 256);
}

TEST(NullAudioBackend, RefusesWhatMakesNoSense) {
    EXPECT_THROW(NullAudioBackend(0, 256, 0), std::invalid_argument);
    EXPECT_THROW(NullAudioBackend(48000, 0, 0), std::invalid_argument);
    EXPECT_THROW(NullAudioBackend(48000, 256, -1), std::invalid_argument);
    NullAudioBackend stopped;
    // Rendering on a backend that was only constructed is a logic error, not silence.
    EXPECT_THROW(stopped.Render(16), std::logic_error);
}

}  // namespace
