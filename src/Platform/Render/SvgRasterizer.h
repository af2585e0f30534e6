#pragma once

#include "Platform/Render/PictureHeader.h"
#include "Platform/Render/SurfacePtr.h"

#include <string_view>

namespace Platform {

// How long one SVG may take to draw; the game's own art takes milliseconds.
inline constexpr double kSvgRasterSeconds = 5.0;

// Draws `svg` with SDL_image's rasteriser (nanosvg), fitted into `size`, as an RGBA32 surface.
// nanosvg's work is not bounded by the size of its input (a dashed line with a tiny dash never
// ends), so it runs in a child process that is killed after `seconds`; a fault in it cannot
// reach the game either. Throws std::runtime_error (not naming any file) when drawing fails or
// takes too long.
SurfacePtr RasterizeSvg(std::string_view svg, PictureDimensions size, double seconds = kSvgRasterSeconds);

}  // namespace Platform
