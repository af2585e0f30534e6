/*
 * Turns SDL controller events into presses, lifts and upward flicks on lanes, reported to the
 * delegate. Handle sorts the events: buttons go through MappingOf to Press and Lift, and stick
 * motion goes to MoveStick. The held buttons and stick states are remembered between events, so
 * that repeats are dropped and a removed pad can be cleaned up. Pointer ids are computed from pad
 * and button, which gives a press and its lift the same id.
 */
#include "Velmora.Presentation/Play/Input/GameControllerInputController.h"

#include <algorithm>

#include "Foundation/Log/Log.h"
#include "Platform/Input/SdlInput.h"

namespace Velmora::Presentation {

namespace {

// Above the keys' codes (letters, and SDL's scancode keys from 0x40000000 are not reached) and
// the fingers' small ids.
constexpr int kControllerPointers = 0x10000000;

}  // namespace

GameControllerInputController::GameControllerInputController(IInputViewDelegate& delegate) : delegate_(delegate) {
    controllers_.reserve(4);
    held_.reserve(16);
    sticks_.reserve(8);
}

GameControllerInputController::GameControllerInputController(Platform::SdlInput& input, IInputViewDelegate& delegate)
    : GameControllerInputController(delegate) {
    // Failure is only logged and the subscription is still made. The flag stays false then, so the
    // destructor does not quit a subsystem this object never started.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
        ownsSubsystem_ = true;
    } else {
        Foundation::Log::Warning("game controllers are not available: {}", SDL_GetError());
    }
    events_ = input.DeviceEvents().Subscribe(
        [this](const Platform::StampedInputEvent& stamped) { Handle(stamped.event, stamped.time); });
}

GameControllerInputController::~GameControllerInputController() {
    // Events stop first, so no callback can reach a closed controller; the controllers in turn are
    // closed before their subsystem quits.
    events_.Dispose();
    for (SDL_GameController* controller : controllers_) SDL_GameControllerClose(controller);
    if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

std::optional<GameControllerInputController::Mapping> GameControllerInputController::MappingOf(
    SDL_GameControllerButton button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return Mapping{0, false};
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return Mapping{1, false};
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return Mapping{2, false};
        case SDL_CONTROLLER_BUTTON_X:
            return Mapping{3, false};
        case SDL_CONTROLLER_BUTTON_A:
        case SDL_CONTROLLER_BUTTON_Y:
            return Mapping{4, false};
        case SDL_CONTROLLER_BUTTON_B:
            return Mapping{5, false};
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            // A shoulder shares its lane with pad buttons but flicks, so it never starts a hold.
            return Mapping{1, true};
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return Mapping{4, true};
        default:
            return std::nullopt;
    }
}

int GameControllerInputController::PointerId(SDL_JoystickID controller, int button) {
    // Each pad gets a block of 64 ids: button 3 of pad 2 is the base + 2 * 64 + 3 = base + 131.
    // The mask keeps the pad's part non-negative and the sum within an int. Two pads whose
    // instance ids differ by a multiple of 65536 would share ids.
    return kControllerPointers + (static_cast<int>(controller) & 0xFFFF) * 64 + button;
}

bool GameControllerInputController::Handle(const SDL_Event& event, double time) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            Open(event.cdevice.which);  // a device index here
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            Close(event.cdevice.which, time);  // an instance id here
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
            Press(event.cbutton.which, event.cbutton.button, time);
            return true;
        case SDL_CONTROLLERBUTTONUP:
            Lift(event.cbutton.which, event.cbutton.button, time);
            return true;
        case SDL_CONTROLLERAXISMOTION:
            MoveStick(event.caxis.which, event.caxis.axis, event.caxis.value, time);
            return true;
        default:
            return false;
    }
}

void GameControllerInputController::Press(SDL_JoystickID controller, int button, double time) {
    const auto mapping = MappingOf(static_cast<SDL_GameControllerButton>(button));
    if (!mapping) return;
    const InputPointer pointer(PointerId(controller, button), mapping->Lane, {}, NeighborsOf(mapping->Lane), time);
    // A flick is over at once and is not put in held_, so the button's later up event finds
    // nothing in Lift and is ignored.
    if (mapping->Flick) {
        delegate_.FlickUp(pointer);
        return;
    }
    const bool already = std::any_of(held_.begin(), held_.end(),
                                     [&](const Held& h) { return h.controller == controller && h.button == button; });
    // A second down event without an up between them must not start a second press. This also
    // keeps each pad and button pair unique in held_, which Lift relies on when it erases one
    // entry.
    if (already) return;
    held_.push_back({controller, button, mapping->Lane});
    delegate_.StartPress(pointer);
}

void GameControllerInputController::Lift(SDL_JoystickID controller, int button, double time) {
    const auto it = std::find_if(held_.begin(), held_.end(),
                                 [&](const Held& h) { return h.controller == controller && h.button == button; });
    // Nothing was held: a flick button, an unmapped one, or one already lifted by Close.
    if (it == held_.end()) return;
    // Copied before the erase, which invalidates the iterator. The lift reports the lane stored at
    // the press.
    const int lane = it->lane;
    held_.erase(it);
    delegate_.EndPress(InputPointer(PointerId(controller, button), lane, {}, NeighborsOf(lane), time));
}

void GameControllerInputController::MoveStick(SDL_JoystickID controller, int axis, int value, double time) {
    if (axis != SDL_CONTROLLER_AXIS_LEFTY && axis != SDL_CONTROLLER_AXIS_RIGHTY) return;
    auto it = std::find_if(sticks_.begin(), sticks_.end(),
                           [&](const Stick& s) { return s.controller == controller && s.axis == axis; });
    if (it == sticks_.end()) {
        sticks_.push_back({controller, axis, false});
        // push_back may move the storage, so the iterator is taken again.
        it = sticks_.end() - 1;
    }
    // Two thresholds keep a trembling stick from flicking repeatedly. Readings of -17000, -12000,
    // -17000 flick once, since -12000 is not above the release value; after a reading of -7000 the
    // next -17000 flicks again.
    if (!it->up && value <= StickFlick) {
        it->up = true;
        const int lane = axis == SDL_CONTROLLER_AXIS_LEFTY ? 1 : 4;
        // Stick ids start at 32 within the pad's block, above SDL's button numbers, so a stick
        // never shares an id with a button: the left stick's vertical axis is 1 and gets 33, the
        // right one's is 3 and gets 35.
        delegate_.FlickUp(InputPointer(PointerId(controller, 32 + axis), lane, {}, NeighborsOf(lane), time));
    } else if (it->up && value > StickRelease) {
        it->up = false;
    }
}

void GameControllerInputController::Open(int deviceIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (controller == nullptr) {
        Foundation::Log::Warning("game controller {} could not be opened: {}", deviceIndex, SDL_GetError());
        return;
    }
    if (std::find(controllers_.begin(), controllers_.end(), controller) != controllers_.end()) {
        SDL_GameControllerClose(controller);  // SDL counts opens; it was ours already
        return;
    }
    controllers_.push_back(controller);
}

void GameControllerInputController::Close(SDL_JoystickID id, double time) {
    // Whatever it held is lifted: a pad pulled out mid-hold would otherwise hold its lane forever.
    for (std::size_t i = held_.size(); i-- > 0;) {
        // Lift erases entry i, so the loop runs from the back: only entries already visited shift
        // down, and none is skipped.
        if (held_[i].controller == id) Lift(id, held_[i].button, time);
    }
    std::erase_if(sticks_, [&](const Stick& s) { return s.controller == id; });
    for (auto it = controllers_.begin(); it != controllers_.end(); ++it) {
        // The removal event carries an instance id while the list holds SDL's pointers, so each
        // pointer is asked for its id.
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) == id) {
            SDL_GameControllerClose(*it);
            controllers_.erase(it);
            return;
        }
    }
}

}  // namespace Velmora::Presentation
