#include "Platform/Render/PictureCache.h"

#include "Platform/Render/PictureDecoder.h"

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

    const SurfacePtr surface = DecodePicture(*file);
    auto texture = Texture::FromSurface(renderer_, surface.get());
    pictures_.emplace(path, texture);
    return texture;
}

}  // namespace Platform
