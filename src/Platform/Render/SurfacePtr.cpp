/*
 * Frees the surfaces that SurfacePtr owns, keeping SDL's header out of SurfacePtr.h.
 */
#include "Platform/Render/SurfacePtr.h"

#include <SDL.h>

namespace Platform {

void SurfaceDeleter::operator()(SDL_Surface* surface) const {
    SDL_FreeSurface(surface);
}

}  // namespace Platform
