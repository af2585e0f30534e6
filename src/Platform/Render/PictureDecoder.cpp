/*
 * Reads a whole picture file into memory, picks the decoder by its extension and hands back a
 * surface. The helpers throw bare reasons, and DecodePicture catches them to put the file's name
 * in front.
 */
#include "Platform/Render/PictureDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <fmt/format.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace Platform {

namespace {

std::string ReadPictureFile(const std::filesystem::path& file) {
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    if (error) throw std::runtime_error(error.message());
    if (size > kMaxPictureFileBytes) {
        throw std::runtime_error(fmt::format("the file is larger than {} MB", kMaxPictureFileBytes >> 20));
    }
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that could not be opened has failbit set without eofbit, which ends up here.
    if (!in.eof() && in.fail()) throw std::runtime_error("cannot read the file");
    return bytes;
}

SurfacePtr DecodePng(const std::string& bytes) {
    // Reading the header first rejects an oversized picture before SDL_image allocates its pixels.
    const PictureDimensions size = PngDimensions(bytes);
    // The file limit of 64 MiB keeps this cast within int. The stream reads `bytes` in place, so
    // they must outlive the decoding.
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes SDL_image close the stream, also on failure.
    SurfacePtr surface(source ? IMG_LoadTyped_RW(source, 1, "PNG") : nullptr);
    if (!surface) throw std::runtime_error(IMG_GetError());
    if (surface->w != size.width || surface->h != size.height) {
        throw std::runtime_error("the PNG decoded to another size than its header gives");
    }
    return surface;
}

}  // namespace

SurfacePtr DecodePicture(const std::filesystem::path& file) {
    try {
        const std::string bytes = ReadPictureFile(file);
        if (file.extension() == ".png") return DecodePng(bytes);
        if (file.extension() == ".svg") return RasterizeSvg(bytes, SvgDimensions(bytes));
        throw std::runtime_error("only .png and .svg pictures are read");
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(fmt::format("cannot read picture {}: {}", file.string(), e.what()));
    }
}

}  // namespace Platform
