/*
 * Wraps an SDL texture in a shared owner that destroys it with the last reference.
 */
#include "Platform/Render/Texture.h"

#include <SDL.h>

#include <stdexcept>
#include <string>

namespace Platform {

std::shared_ptr<Texture> Texture::FromSurface(SDL_Renderer* renderer, SDL_Surface* surface) {
    SDL_Texture* handle = SDL_CreateTextureFromSurface(renderer, surface);
    if (!handle) throw std::runtime_error(std::string("cannot create a texture: ") + SDL_GetError());
    // Alpha blending lets the transparent parts of a picture, such as the space around glyphs,
    // show what lies beneath.
    SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_BLEND);
    return std::shared_ptr<Texture>(new Texture(handle, surface->w, surface->h));
}

Texture::~Texture() {
    SDL_DestroyTexture(handle_);
}

}  // namespace Platform
