/*
 * Feeds hand-built SDL events straight into the input controller, with no window or device, and
 * compares the calls it makes on a recording delegate as text. The tests cover the button-to-lane
 * table, holds kept apart by pad, removal of a pad in mid-hold, stick flicks and devices that fail
 * to open. State lives in the controller between events, so the order of events within a test
 * matters.
 */
#include <gtest/gtest.h>

#include "PlayInputFakes.h"
#include "Velmora.Presentation/Play/Input/GameControllerInputController.h"

namespace Velmora::Presentation {
namespace {

// Sets the pressed or released state from the event type, so the two always agree.
SDL_Event Button(Uint32 type, SDL_JoystickID controller, SDL_GameControllerButton button) {
    SDL_Event event{};
    event.type = type;
    event.cbutton.type = type;
    event.cbutton.which = controller;
    event.cbutton.button = static_cast<Uint8>(button);
    event.cbutton.state = type == SDL_CONTROLLERBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    return event;
}

// The delegate must stay declared before the controller, which is constructed from it. Down and Up
// clear only the recorded calls, so each returns what its own event caused, while the pointers
// keep adding up across calls.
struct Rig {
    Testing::RecordingInputDelegate delegate;
    GameControllerInputController controller{delegate};

    std::string Down(SDL_GameControllerButton button, SDL_JoystickID pad = 0, double time = 0.0) {
        delegate.calls.clear();
        controller.Handle(Button(SDL_CONTROLLERBUTTONDOWN, pad, button), time);
        return delegate.Calls();
    }
    std::string Up(SDL_GameControllerButton button, SDL_JoystickID pad = 0, double time = 0.0) {
        delegate.calls.clear();
        controller.Handle(Button(SDL_CONTROLLERBUTTONUP, pad, button), time);
        return delegate.Calls();
    }
};

TEST(GameControllerInput, ButtonsPressLanesAndShouldersFlick) {
    const struct {
        SDL_GameControllerButton button;
        const char* down;
        const char* up;
    } table[] = {
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "StartPress 0 [1]", "EndPress 0 [1]"},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "StartPress 1 [0 2]", "EndPress 1 [0 2]"},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, "StartPress 1 [0 2]", "EndPress 1 [0 2]"},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "StartPress 2 [1]", "EndPress 2 [1]"},
        {SDL_CONTROLLER_BUTTON_X, "StartPress 3 [4]", "EndPress 3 [4]"},
        {SDL_CONTROLLER_BUTTON_A, "StartPress 4 [3 5]", "EndPress 4 [3 5]"},
        {SDL_CONTROLLER_BUTTON_Y, "StartPress 4 [3 5]", "EndPress 4 [3 5]"},
        {SDL_CONTROLLER_BUTTON_B, "StartPress 5 [4]", "EndPress 5 [4]"},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "FlickUp 1 [0 2]", ""},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "FlickUp 4 [3 5]", ""},
        {SDL_CONTROLLER_BUTTON_START, "", ""},
    };
    // A new rig per button keeps one row's hold from affecting the next. The shoulders expect
    // nothing on release because a flick leaves no hold to end.
    for (const auto& row : table) {
        SCOPED_TRACE(SDL_GameControllerGetStringForButton(row.button));
        Rig rig;
        EXPECT_EQ(rig.Down(row.button), row.down);
        EXPECT_EQ(rig.Up(row.button), row.up);
    }
}

TEST(GameControllerInput, APressHoldsUntilItsButtonLiftsAndEachPadIsItsOwnPointer) {
    Rig rig;
    EXPECT_EQ(rig.Down(SDL_CONTROLLER_BUTTON_A, 0, 1.5), "StartPress 4 [3 5]");
    EXPECT_EQ(rig.Down(SDL_CONTROLLER_BUTTON_A, 0), "");  // a second down without an up
    EXPECT_EQ(rig.Down(SDL_CONTROLLER_BUTTON_A, 1), "StartPress 4 [3 5]");
    // The ignored second press must record no pointer, otherwise index 1 would not be the other
    // pad's press.
    const int first = rig.delegate.pointers[0].Id;
    const int second = rig.delegate.pointers[1].Id;
    EXPECT_NE(first, second);
    EXPECT_DOUBLE_EQ(rig.delegate.pointers[0].Time, 1.5);
    EXPECT_EQ(rig.Up(SDL_CONTROLLER_BUTTON_A, 0, 2.0), "EndPress 4 [3 5]");
    EXPECT_EQ(rig.delegate.pointers.back().Id, first);
    EXPECT_DOUBLE_EQ(rig.delegate.pointers.back().Time, 2.0);
}

TEST(GameControllerInput, APadRemovedMidHoldLiftsWhatItHeld) {
    Rig rig;
    rig.Down(SDL_CONTROLLER_BUTTON_X, 3);
    rig.Down(SDL_CONTROLLER_BUTTON_DPAD_LEFT, 3);
    rig.Down(SDL_CONTROLLER_BUTTON_B, 4);
    rig.delegate.calls.clear();
    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    removed.cdevice.which = 3;
    EXPECT_TRUE(rig.controller.Handle(removed, 5.0));
    // The lifts come in lane order, 0 before 3, although lane 3 was pressed first. Pad 4 is not
    // touched, and its own release still ends its hold afterwards.
    EXPECT_EQ(rig.delegate.Calls(), "EndPress 0 [1], EndPress 3 [4]");
    EXPECT_EQ(rig.Up(SDL_CONTROLLER_BUTTON_B, 4), "EndPress 5 [4]");
}

// A push flicks somewhere between -10000 and -20000, and the stick must come back further than
// -12000 before it can flick again. So -20000 flicks, -32768, -12000 and -30000 add nothing, and
// the return to 0 lets the next -30000 flick. The right stick then flicks while the left is still
// up, so each stick keeps its own state.
TEST(GameControllerInput, PushingAStickUpFlicksOncePerPush) {
    Rig rig;
    const auto stick = [&](SDL_GameControllerAxis axis, int value) {
        SDL_Event event{};
        event.type = SDL_CONTROLLERAXISMOTION;
        event.caxis.which = 0;
        event.caxis.axis = static_cast<Uint8>(axis);
        event.caxis.value = static_cast<Sint16>(value);
        rig.controller.Handle(event, 0.0);
    };
    stick(SDL_CONTROLLER_AXIS_LEFTY, -10000);  // not far enough
    stick(SDL_CONTROLLER_AXIS_LEFTY, -20000);
    stick(SDL_CONTROLLER_AXIS_LEFTY, -32768);  // still the same push
    stick(SDL_CONTROLLER_AXIS_LEFTY, -12000);  // not back far enough
    stick(SDL_CONTROLLER_AXIS_LEFTY, -30000);
    stick(SDL_CONTROLLER_AXIS_LEFTY, 0);
    stick(SDL_CONTROLLER_AXIS_LEFTY, -30000);
    stick(SDL_CONTROLLER_AXIS_RIGHTY, -30000);
    stick(SDL_CONTROLLER_AXIS_LEFTX, -30000);  // sideways does nothing
    stick(SDL_CONTROLLER_AXIS_RIGHTY, 30000);  // down does nothing
    EXPECT_EQ(rig.delegate.Calls(), "FlickUp 1 [0 2], FlickUp 1 [0 2], FlickUp 4 [3 5]");
}

TEST(GameControllerInput, AnAddedDeviceThatCannotBeOpenedIsSkipped) {
    Rig rig;
    SDL_Event added{};
    added.type = SDL_CONTROLLERDEVICEADDED;
    // In an added event SDL puts a device index here, whereas a removed event carries the instance
    // id. No device sits at index 42, so opening it fails.
    added.cdevice.which = 42;
    EXPECT_TRUE(rig.controller.Handle(added, 0.0));
    EXPECT_EQ(rig.controller.OpenControllers(), 0u);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    // Handle returns false for an event that isn't a controller's, while the failed add above
    // still counts as handled.
    EXPECT_FALSE(rig.controller.Handle(key, 0.0));
}

}  // namespace
}  // namespace Velmora::Presentation
