#pragma once

#include "Velmora.AppMain/Play/InputAutoplayer.h"

namespace Platform {
class SdlInput;
}

namespace Velmora::AppMain {

// What the program running the game hands the play scene, in the application scope: SDL's
// input for game controllers (none: no controllers) and, with --autoplay, the simulated
// player's way in.
struct PlaySceneInputs {
    Platform::SdlInput* controllers = nullptr;
    PlayAutoplay autoplay;
};

}  // namespace Velmora::AppMain
