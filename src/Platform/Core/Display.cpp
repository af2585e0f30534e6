/*
 * Joins a render device, the UI renderer and the input objects into one display, and keeps
 * Screen::Main() at the size the device really draws. A size-change event first updates that size
 * and then goes on to the input like other events. A separate probe reports why no visible window
 * can be had, without building a display.
 */
#include "Platform/Core/Display.h"

#include "Platform/Core/Screen.h"

#include <SDL.h>

#include <cstdlib>

namespace Platform {

std::unique_ptr<Display> Display::CreateWindow(const std::string& title, PixelSize size, bool fullScreen, bool vsync,
                                               ResourceFolder resources) {
    return std::make_unique<Display>(RenderDevice::CreateWindow(title, size, fullScreen, vsync), std::move(resources));
}

std::unique_ptr<Display> Display::CreateHeadless(PixelSize size, ResourceFolder resources) {
    return std::make_unique<Display>(RenderDevice::CreateHeadless(size), std::move(resources));
}

// Members are built in the header's order, so the renderer finds the device and resources ready,
// and keyboard_, absent from this list, exists before focus_ and input_ receive it. The parameters
// are empty once moved from, hence device_ below.
Display::Display(std::unique_ptr<RenderDevice> device, ResourceFolder resources)
    : resources_(std::move(resources)),
      device_(std::move(device)),
      renderer_(*device_, resources_),
      pointers_(renderer_),
      focus_(renderer_, keyboard_),
      input_(pointers_, keyboard_, *device_),
      events_(*this, input_) {
    PixelSize drawn = device_->OutputSize();
    Screen::Main().SetSize(drawn.width, drawn.height);
}

// For a window `requested` is ignored and the device is asked instead: a 1280 x 720 event on a
// display drawing at double scale sets the screen to 2560 x 1440.
void Display::FollowResize(PixelSize requested) {
    if (device_->IsHeadless()) device_->Resize(requested);
    PixelSize drawn = device_->OutputSize();
    // A minimised window may say 0 x 0; the screen keeps its last real size.
    if (drawn.width > 0 && drawn.height > 0) Screen::Main().SetSize(drawn.width, drawn.height);
}

bool Display::Events::DispatchInput(const SDL_Event& event, double time) {
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        display_.FollowResize({event.window.data1, event.window.data2});
    }
    return input_.DispatchInput(event, time);
}

std::optional<std::string> MissingDisplay() {
    const char* forced = std::getenv("SDL_VIDEODRIVER");
    if (forced != nullptr && (std::string(forced) == "offscreen" || std::string(forced) == "dummy")) {
        return std::string("SDL_VIDEODRIVER=") + forced;
    }
    // Any other forced driver skips this test and is judged by whether SDL starts with it.
    if (forced == nullptr && std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
        return std::string("neither DISPLAY nor WAYLAND_DISPLAY is set");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return std::string(SDL_GetError());
    // Copied before the subsystem is shut down, since the name belongs to SDL. The quit only
    // balances the init above: SDL counts them, so video already in use keeps running.
    std::string driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (driver == "offscreen" || driver == "dummy") return "only SDL's " + driver + " video driver started";
    return std::nullopt;
}

}  // namespace Platform
