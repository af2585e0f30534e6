#pragma once

#include "Platform/Render/SvgRasterizer.h"

#include <filesystem>

namespace Platform {

// The largest picture file read at all.
inline constexpr std::uintmax_t kMaxPictureFileBytes = 64u << 20;

// Decodes a ".png" or ".svg" file into an RGBA surface. Its size is read from its header and
// checked against the limits of PictureHeader.h before anything is decoded, a PNG is decoded
// only as a PNG, and an SVG is drawn within a time limit (SvgRasterizer.h). Throws
// std::runtime_error "cannot read picture <file>: <what is wrong>".
SurfacePtr DecodePicture(const std::filesystem::path& file);

}  // namespace Platform
