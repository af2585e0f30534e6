#pragma once

#include "Platform/Render/SpriteSheet.h"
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
// "<path>#<name>" is the sprite of that name on the sheet at <path> (SpriteSheet.h).
class PictureCache {
public:
    PictureCache(SDL_Renderer* renderer, const ResourceFolder& resources)
        : renderer_(renderer), resources_(resources) {}

    // Throws std::runtime_error "not found : <path>" for a missing picture, and one naming the
    // file for a picture that cannot be decoded; std::invalid_argument for a path that leaves
    // the resources folder. A picture that could not be decoded is not tried again until
    // Clear(): a hostile one may take seconds to fail.
    std::shared_ptr<Texture> Get(std::string_view resourcePath);
    // A whole picture or, with "#name", one sprite of a sheet. Besides Get's errors: a sheet
    // file that is missing ("not found : <path>.sheet.json") or wrong (naming the file and the
    // sprite), and a name the sheet does not have.
    SpriteRef GetSprite(std::string_view spritePath);

    std::size_t Size() const { return pictures_.size(); }
    void Clear() {
        pictures_.clear();
        sheets_.clear();
        failures_.clear();
    }

private:
    SDL_Renderer* renderer_;
    const ResourceFolder& resources_;
    const SpriteSheet& SheetOf(const std::string& picturePath, const Texture& picture);

    std::map<std::string, std::shared_ptr<Texture>, std::less<>> pictures_;
    std::map<std::string, SpriteSheet, std::less<>> sheets_;    // by picture path
    std::map<std::string, std::string, std::less<>> failures_;  // path (of a picture or a sheet) -> why it failed
};

}  // namespace Platform
