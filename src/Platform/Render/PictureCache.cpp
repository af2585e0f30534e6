#include "Platform/Render/PictureCache.h"

#include "Platform/Render/PictureDecoder.h"

#include <stdexcept>

namespace Platform {

std::shared_ptr<Texture> PictureCache::Get(std::string_view resourcePath) {
    if (auto it = pictures_.find(resourcePath); it != pictures_.end()) return it->second;
    if (auto it = failures_.find(resourcePath); it != failures_.end()) throw std::runtime_error(it->second);

    std::string path(resourcePath);
    std::optional<std::filesystem::path> file;
    for (const char* extension : {".png", ".svg"}) {
        if (!file) file = resources_.Find(path + extension);
    }
    if (!file && (path.ends_with(".png") || path.ends_with(".svg"))) file = resources_.Find(path);
    if (!file || !std::filesystem::is_regular_file(*file)) throw std::runtime_error("not found : " + path);

    std::shared_ptr<Texture> texture;
    try {
        const SurfacePtr surface = DecodePicture(*file);
        texture = Texture::FromSurface(renderer_, surface.get());
    } catch (const std::runtime_error& e) {
        failures_.emplace(path, e.what());
        throw;
    }
    pictures_.emplace(path, texture);
    return texture;
}

}  // namespace Platform
