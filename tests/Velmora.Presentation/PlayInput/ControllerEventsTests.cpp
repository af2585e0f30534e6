/*
 * Pushes a controller button press and release into the engine's scripted event queue and checks
 * that both reach the delegate in order, each with the time it was pushed with rather than the
 * time of the frame.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "Platform/Headless/HeadlessHost.h"
#include "PlayInputFakes.h"
#include "Velmora.Presentation/Play/Input/GameControllerInputController.h"

namespace Velmora::Presentation {
namespace {

// A controller's button events reach the controller from the frame loop's queue, stamped as
// they leave it, like keys and fingers.
TEST(ControllerEvents, ButtonsComeThroughTheEnginesInputWithTheirStamps) {
    Platform::HeadlessHost host({640, 360});
    Testing::RecordingInputDelegate delegate;
    GameControllerInputController controllers(host.GetEngine().GetDisplay().Sdl(), delegate);
    host.Step();
    const double frame = host.Clock().Now();
    SDL_Event down{};
    down.type = SDL_CONTROLLERBUTTONDOWN;
    down.cbutton.which = 2;
    down.cbutton.button = SDL_CONTROLLER_BUTTON_B;
    SDL_Event up = down;
    up.type = SDL_CONTROLLERBUTTONUP;
    // The release copies the press, so both name the same pad and button and belong to one hold.
    host.GetEngine().ScriptedEvents()->Push(down, frame + 0.004);
    host.GetEngine().ScriptedEvents()->Push(up, frame + 0.009);
    // Pumping to 10 ms past the frame covers both stamps, at 4 and 9 ms.
    host.Loop().PumpUntil(frame + 0.01);
    EXPECT_EQ(delegate.Calls(), "StartPress 5 [4], EndPress 5 [4]");
    ASSERT_EQ(delegate.pointers.size(), 2u);
    EXPECT_DOUBLE_EQ(delegate.pointers[0].Time, frame + 0.004);
    EXPECT_DOUBLE_EQ(delegate.pointers[1].Time, frame + 0.009);
}

}  // namespace
}  // namespace Velmora::Presentation
