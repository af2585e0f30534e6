#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Platform/Input/Keyboard.h"
#include "Platform/Input/PointerDispatcher.h"
#include "Platform/Input/SdlInput.h"
#include "Platform/Render/RenderDevice.h"
#include "Platform/Render/UIRenderer.h"
#include "Platform/Services/ResourceFolder.h"
#include "Platform/UI/FocusNavigator.h"

namespace Platform {

// What one engine draws on and takes input from: a render device (a window, or a picture in
// memory when headless), the UI renderer on it, and the input that reaches that picture (the
// pointer dispatcher and the keyboard, fed from SDL's events, and the keyboard's focus). Everything drawn on it must go
// before it: the engine destroys its scenes first.
// It keeps Screen::Main() at the size it draws: when made and whenever the window's size changes
// (SDL_WINDOWEVENT_SIZE_CHANGED; headless, a scripted one of those resizes the picture to the
// event's data1 x data2). The canvases follow the device's size at the next frame.
class Display {
public:
    // Throws std::runtime_error with SDL's message when no window can be opened.
    static std::unique_ptr<Display> CreateWindow(const std::string& title, PixelSize size, bool fullScreen, bool vsync,
                                                 ResourceFolder resources);
    static std::unique_ptr<Display> CreateHeadless(PixelSize size, ResourceFolder resources);

    Display(std::unique_ptr<RenderDevice> device, ResourceFolder resources);
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    RenderDevice& Device() { return *device_; }
    const RenderDevice& Device() const { return *device_; }
    UIRenderer& Renderer() { return renderer_; }
    PointerDispatcher& Pointers() { return pointers_; }
    Keyboard& Keys() { return keyboard_; }
    // The keyboard's focus on this display's controls (Tab, arrows, Enter, Space).
    FocusNavigator& Focus() { return focus_; }
    // What the frame loop hands the window's events to.
    IInputDispatcher& Input() { return events_; }
    // SDL's side of the input, for devices the platform leaves to the game (game controllers).
    SdlInput& Sdl() { return input_; }
    bool IsHeadless() const { return device_->IsHeadless(); }

    // The window now draws `requested` pixels (headless: the picture takes that size; a window's
    // drawable has already followed, HiDPI included); Screen::Main() follows the device.
    void FollowResize(PixelSize requested);

private:
    // Window size changes first, then everything on to the input.
    class Events final : public IInputDispatcher {
    public:
        Events(Display& display, SdlInput& input) : display_(display), input_(input) {}
        bool DispatchInput(const SDL_Event& event, double time) override;
        void CancelInput() override { input_.CancelInput(); }

    private:
        Display& display_;
        SdlInput& input_;
    };

    ResourceFolder resources_;  // the renderer's pictures and fonts read from it
    std::unique_ptr<RenderDevice> device_;
    UIRenderer renderer_;
    PointerDispatcher pointers_;
    Keyboard keyboard_;
    FocusNavigator focus_;
    SdlInput input_;
    Events events_;
};

// Why no window can be shown here, or nothing when one can: a display is there when a window
// system is named and SDL's video starts on it (SDL falls back to its invisible offscreen
// driver when it finds none).
std::optional<std::string> MissingDisplay();

}  // namespace Platform
