#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include <gtest/gtest.h>

#include <SDL.h>

#include "Platform/Driver/InputInjector.h"
#include "Velmora.AppMain/Scenes/PlaySceneInputs.h"
#include "Velmora.AppMain/Shell/ShellGame.h"
#include "Velmora.Domain/Repositories/IPreferenceRepository.h"
#include "Velmora.Presentation/Audio/MusicManager.h"

namespace Velmora::AppMain {
namespace {

using Testing::SaveOnDisk;
using Testing::ShellGame;

struct Errors {
    double mean = 0, p99 = 0, max = 0;
};

Errors Summarise(std::vector<double> errors) {
    std::sort(errors.begin(), errors.end());
    Errors out;
    for (double e : errors) out.mean += e;
    out.mean /= static_cast<double>(errors.size());
    out.p99 = errors[static_cast<std::size_t>(0.99 * static_cast<double>(errors.size() - 1))];
    out.max = errors.back();
    return out;
}

// Stage 1 from home, past the intro, the music playing on the null device's clock, the
// simulated player keeping the play alive (a stage left unplayed ends in a game over within
// seconds).
class InputTimingTest : public ::testing::Test {
protected:
    void SetUp() override {
        game.host.GetEngine().Renderer().SetPaintEvery(8);  // the picture is not what is measured
        SaveOnDisk(game.inputs.application).Advance(3);
        ASSERT_TRUE(game.WaitForScene("Title"));
        game.host.Click("TitleCanvas/WrapContainer/TitleView/Start");
        game.PressPlayAtHome();
        ASSERT_TRUE(game.WaitForScene("Play"));
        ASSERT_TRUE(game.StepUntil([&] { return Music().IsEnabled(); }, 600));
    }
    Presentation::MusicManager& Music() {
        auto& scenes = game.host.GetEngine().Scenes();
        return *scenes.ScopeOf(*scenes.GetScene("Play"))->Resolve<Presentation::MusicManager>();
    }

    ShellGame game{[this](ShellInputs& inputs) {
        inputs.overrides = [this](Platform::Container& application) {
            PlaySceneInputs play;
            play.autoplay.input = std::make_shared<Platform::InputInjector>(game.host.GetEngine());
            application.BindInstance(std::make_shared<PlaySceneInputs>(play)).AsSelf();
        };
    }};
};

// Key presses land at known moments of the device clock, spread evenly within each frame,
// while the loop runs its frames and takes input between them as a window's loop does. Each is
// read on the music clock at the moment the loop stamped it (what the input presenter hands
// the rhythm engine), against where the null device's music truly is then.
//
// The truth: the null device plays at exactly one second a second on the frame clock, and at
// each frame's start (its buffers just rendered) the music player reports its position
// exactly; between frames the player stops at what it has been handed, so the true position
// at a moment within the frame is the frame start's position plus the time since.
TEST_F(InputTimingTest, PressesAreTimedWithinAMillisecondOfTheirMomentAt30_60And144Fps) {
    const double chartLeadIn = 2.0 + game.App().Resolve<IPreferenceRepository>()->TapLogicOffset() / 60.0;
    // One play for the three rates: reaching it is most of the test's time.
    for (const int fps : {30, 60, 144}) {
        SCOPED_TRACE(fps);
        auto& loop = game.host.Loop();
        auto& clock = game.host.Clock();
        auto& events = *game.host.GetEngine().ScriptedEvents();
        loop.SetTargetFrameRate(fps);
        const double period = 1.0 / fps;
        // Two seconds at the new rate first, for the clock's steering to settle on it.
        for (int i = 0; i < 2 * fps; ++i) {
            loop.PumpUntil(clock.Now() + period);
            loop.RunFrame();
        }

        constexpr int kPresses = 300;
        std::vector<double> errors;
        for (int i = 0; i < kPresses; ++i) {
            const double frameStart = clock.Now();
            const double heardAtFrameStart = Music().MusicPlayer().Time() / 1000.0;
            // Golden-ratio spread: every phase of the frame, none on its boundary.
            const double phase = std::fmod(0.5 + i * 0.6180339887, 1.0) * 0.98 + 0.01;
            const double at = frameStart + phase * period;
            SDL_Event down{};
            down.type = SDL_KEYDOWN;
            down.key.keysym.sym = SDLK_f;
            down.key.keysym.scancode = SDL_SCANCODE_F;
            events.Push(down, at);
            SDL_Event up = down;
            up.type = SDL_KEYUP;
            events.Push(up, at + 0.25 * (1.0 - phase) * period);
            // The loop takes the press at its moment and stamps it so.
            loop.PumpUntil(at);
            ASSERT_DOUBLE_EQ(clock.Now(), at);
            const double judged = Music().TimeAt(at);
            const double truth = heardAtFrameStart + (at - frameStart) - chartLeadIn;
            errors.push_back(std::abs(judged - truth));
            loop.PumpUntil(frameStart + period);
            loop.RunFrame();
        }
        const Errors e = Summarise(errors);
        std::fprintf(stderr, "input timing at %d fps over %d presses: mean %.3f ms, p99 %.3f ms, max %.3f ms\n", fps,
                     kPresses, e.mean * 1000.0, e.p99 * 1000.0, e.max * 1000.0);
        EXPECT_LT(e.p99, 0.001);
    }
}

}  // namespace
}  // namespace Velmora::AppMain
