/*
 * Opens SDL renderers on a window or on a surface over memory the device owns, then clears,
 * presents, resizes and reads back what they draw. Both factories first take a share of SDL
 * through a counted Acquire, then fill in the device step by step. If a step fails, the exception
 * destroys the half-built device, whose destructor frees what exists and gives the share back. A
 * screenshot reads the renderer's pixels into a new surface and hands that to the PNG writer.
 */
#include "Platform/Render/RenderDevice.h"

#include "Foundation/Log/Log.h"
#include "Platform/Render/PngFileWriter.h"
#include "Platform/Render/SurfacePtr.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <charconv>
#include <stdexcept>

namespace Platform {

namespace {
// How many Acquire calls are not yet matched by Release. It is a plain int without a lock, so the
// two must not run at the same time on different threads.
int mediaUsers = 0;

std::runtime_error SdlFailure(const std::string& what) {
    return std::runtime_error(what + ": " + SDL_GetError());
}

RendererInfo ReadInfo(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    // A failed query is not an error: the result is only a description, and the renderer works
    // without it.
    if (SDL_GetRendererInfo(renderer, &info) != 0) return {"unknown", false, false};
    return {info.name != nullptr ? info.name : "unknown", (info.flags & SDL_RENDERER_ACCELERATED) != 0,
            (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0};
}

// Tries four flag sets from best to worst and keeps the first that works, so an accelerated
// renderer without vsync is preferred to a software one with it. Returns null when all four fail,
// which CreateWindow turns into an exception.
SDL_Renderer* CreateWindowRenderer(SDL_Window* window, bool vsync) {
    Uint32 sync = vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    // Some drivers refuse the vsync flag rather than ignore it: then without it.
    for (Uint32 flags : {SDL_RENDERER_ACCELERATED | sync, Uint32{SDL_RENDERER_ACCELERATED},
                         SDL_RENDERER_SOFTWARE | sync, Uint32{SDL_RENDERER_SOFTWARE}}) {
        if (SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags)) {
            // Said again after creation: a driver that took the flag silently may still honour this.
            SDL_RenderSetVSync(renderer, vsync ? 1 : 0);
            return renderer;
        }
    }
    return nullptr;
}
}  // namespace

std::string RendererInfo::Describe() const {
    return name + (accelerated ? " (accelerated, " : " (not accelerated, ") + (vsync ? "vsync on)" : "vsync off)");
}

void SdlMedia::Acquire() {
    if (mediaUsers++ > 0) return;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        // Taking the count back lets a later Acquire try the start again instead of assuming SDL
        // is running.
        --mediaUsers;
        throw SdlFailure("cannot start SDL video");
    }
    if (TTF_Init() != 0) {
        --mediaUsers;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw SdlFailure("cannot start SDL_ttf");
    }
    IMG_Init(IMG_INIT_PNG);
}

void SdlMedia::Release() {
    // Only the step from 1 to 0 shuts SDL down: with two devices alive the first Release leaves 1
    // and returns. A call at 0 is ignored, so the count cannot go negative.
    if (mediaUsers == 0 || --mediaUsers > 0) return;
    IMG_Quit();
    TTF_Quit();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

PixelSize ParsePixelSize(std::string_view text) {
    auto fail = [&] {
        return std::invalid_argument("bad size \"" + std::string(text) + "\" (use WIDTHxHEIGHT, each 1 to 8192)");
    };
    // Splits at the first "x": "1280x720" gives "1280" and "720". In "1x2x3" the second part is
    // "2x3", where the number stops before the end, so it is refused.
    auto x = text.find('x');
    if (x == std::string_view::npos) throw fail();
    auto number = [&](std::string_view digits) {
        int value = 0;
        auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        // from_chars skips no spaces and takes no plus sign, so " 5" and "+5" fail; "-5" parses
        // but is below 1, and a number too large for int sets the error.
        if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || value < 1 ||
            value > 8192) {
            throw fail();
        }
        return value;
    };
    return {number(text.substr(0, x)), number(text.substr(x + 1))};
}

std::unique_ptr<RenderDevice> RenderDevice::CreateWindow(const std::string& title, PixelSize size, bool fullScreen,
                                                         bool vsync) {
    SdlMedia::Acquire();
    // From here the device owns the share of SDL just taken, so the throws below need no cleanup
    // of their own.
    std::unique_ptr<RenderDevice> device(new RenderDevice());
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    device->window_ =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height, flags);
    if (!device->window_) throw SdlFailure("cannot open a window");
    device->renderer_ = CreateWindowRenderer(device->window_, vsync);
    if (!device->renderer_) throw SdlFailure("cannot create a renderer");
    // SDL's default mode overwrites, which would ignore the alpha of the draw colour in fills and
    // lines.
    SDL_SetRenderDrawBlendMode(device->renderer_, SDL_BLENDMODE_BLEND);
    device->info_ = ReadInfo(device->renderer_);
    Foundation::Log::Debug("renderer: " + device->info_.Describe());
    return device;
}

std::unique_ptr<RenderDevice> RenderDevice::CreateHeadless(PixelSize size) {
    if (size.width <= 0 || size.height <= 0) throw std::invalid_argument("picture size must be positive");
    SdlMedia::Acquire();
    std::unique_ptr<RenderDevice> device(new RenderDevice());
    // The pixels are ours so that Resize can give the surface new ones.
    device->pixels_.assign(static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height), 0);
    // Four bytes a pixel: a 640 x 480 picture has 307200 entries and a pitch of 2560 bytes. SDL
    // does not free pixels passed in this way, so the vector must outlive the surface.
    device->target_ = SDL_CreateRGBSurfaceWithFormatFrom(device->pixels_.data(), size.width, size.height, 32,
                                                         size.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!device->target_) throw SdlFailure("cannot create a picture");
    device->renderer_ = SDL_CreateSoftwareRenderer(device->target_);
    if (!device->renderer_) throw SdlFailure("cannot create a software renderer");
    SDL_SetRenderDrawBlendMode(device->renderer_, SDL_BLENDMODE_BLEND);
    // Always this one, so there is no choice to log.
    device->info_ = {"software", false, false};
    return device;
}

void RenderDevice::Resize(PixelSize size) {
    if (!target_) return;
    if (size.width < 1 || size.height < 1 || size.width > 8192 || size.height > 8192) {
        throw std::invalid_argument("picture size must be 1 to 8192 on each side");
    }
    // The same size returns early and keeps the picture; only a real change clears it.
    if (size.width == target_->w && size.height == target_->h) return;
    // What was queued for the old pixels is drawn onto them first.
    SDL_RenderFlush(renderer_);
    // Viewport and clip belong to the current render target. With a texture selected, the resets
    // below would miss the surface, so the texture is set aside and restored at the end.
    SDL_Texture* drawingInto = SDL_GetRenderTarget(renderer_);
    if (drawingInto) SDL_SetRenderTarget(renderer_, nullptr);
    // SDL's surface renderer cannot be pointed at another surface, and a new renderer would
    // orphan every texture made on this one. Its drawing reads the surface's size, pitch and
    // pixels afresh on each call, so the surface we made over our own pixels takes new ones.
    std::vector<std::uint32_t> fresh(static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height), 0);
    target_->pixels = fresh.data();
    target_->w = size.width;
    target_->h = size.height;
    target_->pitch = size.width * 4;
    // Swapping vectors moves no elements, so the pointer stored in the surface stays valid. The
    // old pixels are freed on return, when the surface no longer points at them.
    pixels_.swap(fresh);
    // The surface's own clip rectangle still has the old size; null widens it to the new width and
    // height, which must be set before this.
    SDL_SetClipRect(target_, nullptr);
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (drawingInto) SDL_SetRenderTarget(renderer_, drawingInto);
}

RenderDevice::~RenderDevice() {
    // The renderer goes before the surface or window it draws into, and SDL is released last. The
    // null checks matter for a device whose creation failed halfway.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (target_) SDL_FreeSurface(target_);
    if (window_) SDL_DestroyWindow(window_);
    SdlMedia::Release();
}

PixelSize RenderDevice::OutputSize() const {
    PixelSize size;
    SDL_GetRendererOutputSize(renderer_, &size.width, &size.height);
    return size;
}

void RenderDevice::Clear(Color color) {
    // A clip rectangle left from earlier drawing would otherwise cut what is drawn after the
    // clear.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, color.R8(), color.G8(), color.B8(), color.A8());
    SDL_RenderClear(renderer_);
}

void RenderDevice::Present() {
    SDL_RenderPresent(renderer_);
}

SDL_Surface* RenderDevice::ReadPixels() const {
    PixelSize size = OutputSize();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) throw SdlFailure("cannot allocate a screenshot");
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels, surface->pitch) != 0) {
        SDL_FreeSurface(surface);
        throw SdlFailure("cannot read the picture");
    }
    return surface;
}

void RenderDevice::SaveScreenshot(const std::filesystem::path& file) const {
    // The smart pointer frees the surface even when writing the file throws.
    const SurfacePtr surface(ReadPixels());
    WritePngFile(surface.get(), file);
}

}  // namespace Platform
