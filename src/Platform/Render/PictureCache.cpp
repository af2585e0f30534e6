/*
 * Looks a picture up in memory first, then in the remembered failures, and only then on disk, so
 * repeated requests cost one map search. A sprite request first gets its picture through the same
 * path, then the picture's sheet, which is parsed on first use. Pictures and sheets share one
 * failure map.
 */
#include "Platform/Render/PictureCache.h"

#include "Platform/Render/PictureDecoder.h"

#include <stdexcept>

namespace Platform {

std::shared_ptr<Texture> PictureCache::Get(std::string_view resourcePath) {
    // The maps compare with std::less<>, so a string_view finds its entry without building a
    // string.
    if (auto it = pictures_.find(resourcePath); it != pictures_.end()) return it->second;
    if (auto it = failures_.find(resourcePath); it != failures_.end()) throw std::runtime_error(it->second);

    std::string path(resourcePath);
    std::optional<std::filesystem::path> file;
    for (const char* extension : {".png", ".svg"}) {
        if (!file) file = resources_.Find(path + extension);
    }
    if (!file && (path.ends_with(".png") || path.ends_with(".svg"))) file = resources_.Find(path);
    // A missing picture is not entered in failures_, so the next call searches the folder again.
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

const SpriteSheet& PictureCache::SheetOf(const std::string& picturePath, const Texture& picture) {
    if (auto it = sheets_.find(picturePath); it != sheets_.end()) return it->second;
    // The suffix keeps a sheet's failure apart from its picture's in the shared map.
    const std::string sheetPath = picturePath + ".sheet";
    if (auto it = failures_.find(sheetPath); it != failures_.end()) throw std::runtime_error(it->second);
    try {
        // Sheets are small: a file this large is not one, and is not read whole.
        constexpr std::uintmax_t kMaxSheetBytes = 4u << 20;
        std::optional<std::filesystem::path> file = resources_.Find(sheetPath);
        if (!file) throw std::runtime_error("not found : " + sheetPath + ".json");
        std::error_code error;
        if (std::filesystem::file_size(*file, error) > kMaxSheetBytes || error) {
            throw std::runtime_error(sheetPath + ".json: larger than a sprite sheet can be (4 MiB)");
        }
        SpriteSheet sheet =
            SpriteSheet::Parse(resources_.ReadText(sheetPath), sheetPath + ".json", picture.Width(), picture.Height());
        // std::map nodes stay in place, so this reference survives later insertions, until
        // Clear().
        return sheets_.emplace(picturePath, std::move(sheet)).first->second;
    } catch (const std::runtime_error& e) {
        failures_.emplace(sheetPath, e.what());
        throw;
    }
}

SpriteRef PictureCache::GetSprite(std::string_view spritePath) {
    auto hash = spritePath.find('#');
    // Without a '#' the whole picture is the sprite, with its pivot at 0.5, 0.5.
    if (hash == std::string_view::npos) return {Get(spritePath), std::nullopt, {}, {0.5f, 0.5f}};
    std::string picturePath(spritePath.substr(0, hash));
    std::string_view name = spritePath.substr(hash + 1);
    // The picture comes first because parsing the sheet needs its width and height.
    std::shared_ptr<Texture> texture = Get(picturePath);
    const SpriteSheet& sheet = SheetOf(picturePath, *texture);
    const SpriteFrame* frame = sheet.Find(name);
    if (frame == nullptr) {
        throw std::runtime_error(picturePath + ".sheet.json: no sprite named \"" + std::string(name) + "\"");
    }
    return {std::move(texture), frame->rect, frame->border, frame->pivot};
}

}  // namespace Platform
