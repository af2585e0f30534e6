#pragma once

#include <string>
#include <vector>

#include "Velmora.Presentation/Preferences/DesktopSettings.h"

struct SDL_Window;

namespace Velmora::Presentation {

// The window settings applied to the game's SDL window: full screen at the desktop's
// resolution, or a window of the chosen size, centred. Without a window (headless) nothing.
class SdlWindowControl final : public IWindowControl {
public:
    explicit SdlWindowControl(SDL_Window* window) : window_(window) {}
    void Apply(WindowMode mode, WindowSize size) override;

private:
    SDL_Window* window_;
};

// The sound output devices SDL knows of, by name; none while SDL's audio is not started.
std::vector<std::string> AudioOutputDeviceNames();

}  // namespace Velmora::Presentation
