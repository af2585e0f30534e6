#include <gtest/gtest.h>

#include <SDL.h>

#include "Platform/Headless/HeadlessHost.h"
#include "PlayInputFakes.h"
#include "Velmora.Presentation/Audio/MusicClock.h"
#include "Velmora.Presentation/Play/Input/InputPresenter.h"
#include "Velmora.Presentation/Play/Input/KeyboardInputController.h"

namespace Velmora::Presentation {
namespace {

// The music clock at a moment since its last frame: the anchored clock read back, not rounded
// to the frame, and before the music is heard the device's position.
TEST(MusicClockAtAMoment, ReadsTheAnchoredClockAtTheGivenRealTime) {
    Foundation::FixedStepClock real;
    double heard = 0.0;
    MusicClock clock(real, {.enabled = false}, [&] { return heard; });
    real.Set(10.0);
    heard = 0.5;
    EXPECT_DOUBLE_EQ(clock.SecondsAt(9.0), 0.5);  // not anchored: the device
    clock.Anchor();
    real.Set(10.0 + 1.0 / 60.0);
    EXPECT_NEAR(clock.SecondsAt(10.007), 0.507, 1e-9);
    EXPECT_NEAR(clock.Seconds(), 0.5 + 1.0 / 60.0, 1e-9);
}

// A key pressed between two frames, through the real keyboard path, is judged at the music time
// of its own moment.
TEST(PressTiming, AKeyBetweenFramesIsJudgedAtItsOwnMoment) {
    Platform::HeadlessHost host({640, 360});
    Testing::RecordingMusicScore music;
    Testing::FakeMusicTime time;
    time.offset = -2.0;
    Testing::RecordingLaneEffect flashes;
    Testing::CountingSoundEffects sounds;
    InputPresenter presenter(music, time, flashes, sounds);
    KeyboardInputController keys(host.Keys(), presenter);
    host.Step();

    const double frame = host.Clock().Now();
    SDL_Event down{};
    down.type = SDL_KEYDOWN;
    down.key.keysym.sym = SDLK_x;
    SDL_Event up = down;
    up.type = SDL_KEYUP;
    host.GetEngine().ScriptedEvents()->Push(down, frame + 0.0031);
    host.GetEngine().ScriptedEvents()->Push(up, frame + 0.0109);
    time.now = frame + 1.0 / 60.0;  // what the next frame's start would read
    host.Loop().PumpUntil(frame + 1.0 / 60.0);
    host.Step();

    ASSERT_EQ(music.calls.size(), 12u) << music.Calls();  // press: 6 calls, release: 6
    for (std::size_t i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(music.times[i], static_cast<float>(frame + 0.0031 - 2.0));
    for (std::size_t i = 6; i < 12; ++i) EXPECT_FLOAT_EQ(music.times[i], static_cast<float>(frame + 0.0109 - 2.0));
}

}  // namespace
}  // namespace Velmora::Presentation
