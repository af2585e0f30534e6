#pragma once

#include "Platform/Render/DrawList.h"
#include "Platform/Render/PictureCache.h"

namespace Platform {

// A nine-slice picture: corners at their own size (times `scale`, screen pixels per picture
// pixel), edges and centre stretched (or, `tiled`, repeated at their own size) to fill `dest`.
// Borders wider than `dest` shrink in proportion, so any size down to nothing draws without
// overlap. Without a texture the same cells are plain colour (a frame when the centre is
// hollow). Adds one command per cell (per tile when tiled); at most kMaxTiles tiles each way,
// past which a tiled cell is stretched instead.
void EmitSliced(const SpriteRef& sprite, const SpriteBorder& border, const ScreenRect& dest, float scale,
                bool fillCenter, bool tiled, Color color, DrawList& out);

inline constexpr int kMaxTiles = 64;

}  // namespace Platform
