#pragma once

#include <string_view>

namespace Platform {

// The largest picture we decode: a side of at most 8192 pixels and at most 4096 x 4096 pixels
// in all (64 MB as RGBA), checked from the file's header before anything is allocated.
inline constexpr int kMaxPictureSide = 8192;
inline constexpr long long kMaxPicturePixels = 4096LL * 4096LL;

struct PictureDimensions {
    int width = 0;
    int height = 0;
    bool operator==(const PictureDimensions&) const = default;
};

// The size a PNG's header gives. Throws std::runtime_error (without the file's name, which
// the caller adds) when the bytes do not start like a PNG.
PictureDimensions PngDimensions(std::string_view bytes);

// The size SDL_image rasterises an SVG at: its root element's "width" and "height" (pixels,
// or pt, pc, mm, cm, in at 96 dpi), a missing one taken from the "viewBox", rounded up.
// Throws std::runtime_error when neither gives a positive size (the rasteriser would then
// measure the drawing itself, which may be any size).
PictureDimensions SvgDimensions(std::string_view text);

// Throws std::runtime_error naming the size when it is beyond the limits above.
void CheckPictureDimensions(PictureDimensions size);

}  // namespace Platform
