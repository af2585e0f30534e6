#pragma once

#include "Platform/Render/Color.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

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

// One SDL_Renderer and what it draws into: a window, or (headless) a software renderer on
// an RGBA surface, so the same drawing code makes the picture on screen and in a PNG.
class RenderDevice {
public:
    // Throws std::runtime_error with SDL's message when no window or renderer can be made.
    static std::unique_ptr<RenderDevice> CreateWindow(const std::string& title, PixelSize size, bool fullScreen);
    static std::unique_ptr<RenderDevice> CreateHeadless(PixelSize size);

    ~RenderDevice();
    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;

    SDL_Renderer* Renderer() const { return renderer_; }
    SDL_Window* Window() const { return window_; }
    bool IsHeadless() const { return window_ == nullptr; }

    // The size in pixels that drawing covers (a window's drawable size follows resizes).
    PixelSize OutputSize() const;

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
    SDL_Surface* target_ = nullptr;  // headless only
    SDL_Renderer* renderer_ = nullptr;
};

// Keeps SDL's video, SDL_image and SDL_ttf initialised while any device exists.
class SdlMedia {
public:
    static void Acquire();
    static void Release();
};

}  // namespace Platform
