#include "Platform/Render/RenderDevice.h"

#include "Platform/Render/PngFileWriter.h"
#include "Platform/Render/SurfacePtr.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <charconv>
#include <stdexcept>

namespace Platform {

namespace {
int mediaUsers = 0;

std::runtime_error SdlFailure(const std::string& what) {
    return std::runtime_error(what + ": " + SDL_GetError());
}
}  // namespace

void SdlMedia::Acquire() {
    if (mediaUsers++ > 0) return;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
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
    if (mediaUsers == 0 || --mediaUsers > 0) return;
    IMG_Quit();
    TTF_Quit();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

PixelSize ParsePixelSize(std::string_view text) {
    auto fail = [&] {
        return std::invalid_argument("bad size \"" + std::string(text) + "\" (use WIDTHxHEIGHT, each 1 to 8192)");
    };
    auto x = text.find('x');
    if (x == std::string_view::npos) throw fail();
    auto number = [&](std::string_view digits) {
        int value = 0;
        auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || value < 1 ||
            value > 8192) {
            throw fail();
        }
        return value;
    };
    return {number(text.substr(0, x)), number(text.substr(x + 1))};
}

std::unique_ptr<RenderDevice> RenderDevice::CreateWindow(const std::string& title, PixelSize size, bool fullScreen) {
    SdlMedia::Acquire();
    std::unique_ptr<RenderDevice> device(new RenderDevice());
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    device->window_ =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height, flags);
    if (!device->window_) throw SdlFailure("cannot open a window");
    device->renderer_ = SDL_CreateRenderer(device->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!device->renderer_) device->renderer_ = SDL_CreateRenderer(device->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!device->renderer_) throw SdlFailure("cannot create a renderer");
    SDL_SetRenderDrawBlendMode(device->renderer_, SDL_BLENDMODE_BLEND);
    return device;
}

std::unique_ptr<RenderDevice> RenderDevice::CreateHeadless(PixelSize size) {
    if (size.width <= 0 || size.height <= 0) throw std::invalid_argument("picture size must be positive");
    SdlMedia::Acquire();
    std::unique_ptr<RenderDevice> device(new RenderDevice());
    device->target_ = SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!device->target_) throw SdlFailure("cannot create a picture");
    device->renderer_ = SDL_CreateSoftwareRenderer(device->target_);
    if (!device->renderer_) throw SdlFailure("cannot create a software renderer");
    SDL_SetRenderDrawBlendMode(device->renderer_, SDL_BLENDMODE_BLEND);
    return device;
}

RenderDevice::~RenderDevice() {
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
    const SurfacePtr surface(ReadPixels());
    WritePngFile(surface.get(), file);
}

}  // namespace Platform
