#pragma once

#include <SDL.h>

#include <array>
#include <optional>
#include <vector>

#include "Foundation/Reactive/Subscription.h"
#include "Velmora.Presentation/Play/Input/IInputViewDelegate.h"

namespace Platform {
class SdlInput;
}

namespace Velmora::Presentation {

// Plays the lanes from game controllers through SDL's game-controller API, which names the
// buttons the same on every pad. The left hand's pad and the right hand's face buttons are the
// two halves; the shoulders flick the middle lane of their half (with its neighbours):
//
//   lane 0 pad left   lane 1 pad down   lane 2 pad right     left shoulder  flick lane 1
//   lane 3 X (west)   lane 4 A (south)  lane 5 B (east)      right shoulder flick lane 4
//
// Pad up and Y (north) press lanes 1 and 4 too, for players who reach up. Pushing a stick up
// flicks its half's middle lane too (once per push: it must come back before it flicks again). A button presses once
// until it lifts, like a key; each controller's buttons are pointers of their own, so two pads
// play at once. Controllers are opened as SDL reports them (SDL_CONTROLLERDEVICEADDED, also sent
// for those attached at start) and closed when removed, lifting what they held.
class GameControllerInputController {
public:
    // Reads the device events of `input` and opens SDL's game-controller subsystem for them.
    GameControllerInputController(Platform::SdlInput& input, IInputViewDelegate& delegate);
    // Without a source: events come through Handle (tests), and SDL's subsystem is not opened.
    explicit GameControllerInputController(IInputViewDelegate& delegate);
    ~GameControllerInputController();
    GameControllerInputController(const GameControllerInputController&) = delete;
    GameControllerInputController& operator=(const GameControllerInputController&) = delete;

    struct Mapping {
        int Lane = 0;
        bool Flick = false;
    };
    // A stick pushed up past this (SDL's axes run -32768 … 32767, up negative) flicks; it must
    // come back above the release value before it flicks again.
    static constexpr int StickFlick = -16000;
    static constexpr int StickRelease = -8000;
    // What a button does; nothing for buttons the play does not use.
    static std::optional<Mapping> MappingOf(SDL_GameControllerButton button);

    // One event as the frame loop stamped it; answers whether it was a controller's.
    bool Handle(const SDL_Event& event, double time);

    std::size_t OpenControllers() const { return controllers_.size(); }

private:
    struct Held {
        SDL_JoystickID controller = -1;
        int button = -1;
        int lane = 0;
    };
    struct Stick {
        SDL_JoystickID controller = -1;
        int axis = -1;
        bool up = false;
    };
    static int PointerId(SDL_JoystickID controller, int button);
    void MoveStick(SDL_JoystickID controller, int axis, int value, double time);
    void Press(SDL_JoystickID controller, int button, double time);
    void Lift(SDL_JoystickID controller, int button, double time);
    void Open(int deviceIndex);
    void Close(SDL_JoystickID controller, double time);

    IInputViewDelegate& delegate_;
    bool ownsSubsystem_ = false;
    std::vector<SDL_GameController*> controllers_;
    std::vector<Held> held_;
    std::vector<Stick> sticks_;
    Foundation::Subscription events_;  // last: dropped before what its callback touches
};

}  // namespace Velmora::Presentation
