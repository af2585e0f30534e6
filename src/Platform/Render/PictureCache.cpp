#include "Platform/Render/PictureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <stdexcept>

namespace Platform {

std::shared_ptr<Texture> PictureCache::Get(std::string_view resourcePath) {
    if (auto it = pictures_.find(resourcePath); it != pictures_.end()) return it->second;

    std::string path(resourcePath);
    std::optional<std::filesystem::path> file;
    for (const char* extension : {".png", ".svg"}) {
        if (!file) file = resources_.Find(path + extension);
    }
    if (!file && (path.ends_with(".png") || path.ends_with(".svg"))) file = resources_.Find(path);
    if (!file || !std::filesystem::is_regular_file(*file)) throw std::runtime_error("not found : " + path);

    SDL_Surface* surface = IMG_Load(file->string().c_str());
    if (!surface) throw std::runtime_error("cannot read picture " + file->string() + ": " + IMG_GetError());
    std::shared_ptr<Texture> texture;
    try {
        texture = Texture::FromSurface(renderer_, surface);
    } catch (...) {
        SDL_FreeSurface(surface);
        throw;
    }
    SDL_FreeSurface(surface);
    pictures_.emplace(path, texture);
    return texture;
}

}  // namespace Platform
