/*
 * Applies window settings through SDL and lists its output devices. SDL failures are logged and do
 * not reach the caller.
 */
#include "Velmora.Presentation/Preferences/SdlWindowControl.h"

#include <SDL.h>

#include "Foundation/Log/Log.h"

namespace Velmora::Presentation {

void SdlWindowControl::Apply(WindowMode mode, WindowSize size) {
    if (window_ == nullptr) return;
    if (mode == WindowMode::FullScreen) {
        if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
            Foundation::Log::Warning("could not go full screen: {}", SDL_GetError());
        }
        return;
    }
    // Full screen is left before sizing, so that size and position apply to an ordinary window. A
    // failure here does not stop them.
    if (SDL_SetWindowFullscreen(window_, 0) != 0) {
        Foundation::Log::Warning("could not leave full screen: {}", SDL_GetError());
    }
    SDL_SetWindowSize(window_, size.width, size.height);
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

std::vector<std::string> AudioOutputDeviceNames() {
    std::vector<std::string> names;
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) return names;
    // Zero asks for output devices. SDL may answer -1 for an unknown count, and the loop then does
    // not run.
    const int count = SDL_GetNumAudioDevices(0);
    for (int i = 0; i < count; ++i) {
        if (const char* name = SDL_GetAudioDeviceName(i, 0)) names.emplace_back(name);
    }
    return names;
}

}  // namespace Velmora::Presentation
