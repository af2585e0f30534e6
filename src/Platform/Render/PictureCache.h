#pragma once

#include "Platform/Render/Texture.h"
#include "Platform/Services/ResourceFolder.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

struct SDL_Renderer;

namespace Platform {

// Pictures by resource path ("UI/Gallery/Star"): the first of "<path>.png" and "<path>.svg"
// (or the path itself when it names the file with its extension). Each file is decoded once
// per renderer, within the limits of PictureDecoder.h; SVGs are rasterised at their own size.
class PictureCache {
public:
    PictureCache(SDL_Renderer* renderer, const ResourceFolder& resources)
        : renderer_(renderer), resources_(resources) {}

    // Throws std::runtime_error "not found : <path>" for a missing picture, and one naming the
    // file for a picture that cannot be decoded; std::invalid_argument for a path that leaves
    // the resources folder. A picture that could not be decoded is not tried again until
    // Clear(): a hostile one may take seconds to fail.
    std::shared_ptr<Texture> Get(std::string_view resourcePath);

    std::size_t Size() const { return pictures_.size(); }
    void Clear() {
        pictures_.clear();
        failures_.clear();
    }

private:
    SDL_Renderer* renderer_;
    const ResourceFolder& resources_;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> pictures_;
    std::map<std::string, std::string, std::less<>> failures_;  // path -> why it failed
};

}  // namespace Platform
