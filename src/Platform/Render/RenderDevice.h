#pragma once

#include "Platform/Render/Color.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace Platform {

struct PixelSize {
    int width = 0;
    int height = 0;
    bool operator==(const PixelSize&) const = default;
};

// "1280x720" → {1280, 720}; each side 1 to 8192. Throws std::invalid_argument otherwise.
PixelSize ParsePixelSize(std::string_view text);

// Which SDL renderer a device draws with.
struct RendererInfo {
    std::string name;
    bool accelerated = false;
    bool vsync = false;

    // "opengl (accelerated, vsync on)", as the log shows it.
    std::string Describe() const;
};

// One SDL_Renderer and what it draws into: a window, or (headless) a software renderer on
// an RGBA surface, so the same drawing code makes the picture on screen and in a PNG.
// A window takes the display's hardware-accelerated renderer when there is one and SDL's
// software renderer otherwise, and says in the log which it got.
class RenderDevice {
public:
    // Throws std::runtime_error with SDL's message when no window or renderer can be made.
    // `vsync` asks that presenting waits for the display's refresh (a renderer may not honour it:
    // Info() says what it did).
    static std::unique_ptr<RenderDevice> CreateWindow(const std::string& title, PixelSize size, bool fullScreen,
                                                      bool vsync = true);
    static std::unique_ptr<RenderDevice> CreateHeadless(PixelSize size);

    ~RenderDevice();
    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;

    SDL_Renderer* Renderer() const { return renderer_; }
    SDL_Window* Window() const { return window_; }
    bool IsHeadless() const { return window_ == nullptr; }
    const RendererInfo& Info() const { return info_; }

    // The size in pixels that drawing covers (a window's drawable size follows resizes).
    PixelSize OutputSize() const;
    // Headless only: the picture takes a new size (as a window's drawable does when the window is
    // resized), cleared; textures made on the device stay valid. Each side 1 to 8192, else
    // std::invalid_argument. A window follows its own size and ignores this.
    void Resize(PixelSize size);

    void Clear(Color color);
    void Present();

    // The current picture as a PNG, written whole or not at all (PngFileWriter.h). Throws
    // std::runtime_error naming the file on failure.
    void SaveScreenshot(const std::filesystem::path& file) const;
    // The current picture as an RGBA32 surface that the caller owns (tests read pixels from it).
    SDL_Surface* ReadPixels() const;

private:
    RenderDevice() = default;

    SDL_Window* window_ = nullptr;
    SDL_Surface* target_ = nullptr;  // headless only, over pixels_
    std::vector<std::uint32_t> pixels_;
    SDL_Renderer* renderer_ = nullptr;
    RendererInfo info_;
};

// Keeps SDL's video, SDL_image and SDL_ttf initialised while any device exists.
class SdlMedia {
public:
    static void Acquire();
    static void Release();
};

}  // namespace Platform
