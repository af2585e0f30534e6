#pragma once

#include <memory>

struct SDL_Surface;

namespace Platform {

// Sole owner of an SDL surface (pixels in CPU memory).
struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const;
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

}  // namespace Platform
