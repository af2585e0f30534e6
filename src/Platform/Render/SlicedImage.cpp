#include "Platform/Render/SlicedImage.h"

#include <algorithm>
#include <cmath>

namespace Platform {

namespace {

// The three spans of one axis: [0] before the first border, [1] between, [2] after.
struct Spans {
    float screen[4];
    float source[4];
};

Spans SpansOf(float destPos, float destSize, float sourcePos, float sourceSize, float before, float after,
              float scale) {
    float first = before * scale;
    float last = after * scale;
    if (first + last > destSize && first + last > 0) {
        float shrink = destSize / (first + last);
        first *= shrink;
        last *= shrink;
    }
    return {{destPos, destPos + first, destPos + destSize - last, destPos + destSize},
            {sourcePos, sourcePos + before, sourcePos + sourceSize - after, sourcePos + sourceSize}};
}

void Emit(const SpriteRef& sprite, const ScreenRect& dest, const ScreenRect& source, Color color, DrawList& out) {
    if (dest.IsEmpty() || source.IsEmpty()) return;
    DrawCommand command;
    // Edges on whole pixels: neighbouring cells share an edge, which then rounds the same way for
    // both, where fractional rectangles would leave a hairline gap between them.
    const float left = std::round(dest.x);
    const float top = std::round(dest.y);
    command.rect =
        ScreenRect{left, top, std::round(dest.x + dest.width) - left, std::round(dest.y + dest.height) - top};
    command.color = color;
    if (sprite.texture) {
        command.kind = DrawCommand::Kind::Picture;
        command.texture = sprite.texture;
        command.source = source;
    } else {
        command.kind = DrawCommand::Kind::Fill;
    }
    out.commands.push_back(std::move(command));
}

}  // namespace

void EmitSliced(const SpriteRef& sprite, const SpriteBorder& border, const ScreenRect& dest, float scale,
                bool fillCenter, bool tiled, Color color, DrawList& out) {
    if (dest.IsEmpty()) return;
    // Without a picture the cells are plain colour: any source with room between the borders.
    ScreenRect whole = sprite.texture
                           ? sprite.source.value_or(ScreenRect{0, 0, sprite.Width(), sprite.Height()})
                           : ScreenRect{0, 0, border.left + border.right + 1, border.top + border.bottom + 1};
    tiled = tiled && sprite.texture != nullptr;
    Spans xs = SpansOf(dest.x, dest.width, whole.x, whole.width, border.left, border.right, scale);
    Spans ys = SpansOf(dest.y, dest.height, whole.y, whole.height, border.top, border.bottom, scale);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (row == 1 && column == 1 && !fillCenter) continue;
            ScreenRect cellDest{xs.screen[column], ys.screen[row], xs.screen[column + 1] - xs.screen[column],
                                ys.screen[row + 1] - ys.screen[row]};
            ScreenRect cellSource{xs.source[column], ys.source[row], xs.source[column + 1] - xs.source[column],
                                  ys.source[row + 1] - ys.source[row]};
            if (cellDest.IsEmpty() || cellSource.IsEmpty()) continue;
            // Tiles keep the picture's own size along the axes a cell stretches.
            float tileWidth = column == 1 && tiled ? cellSource.width * scale : cellDest.width;
            float tileHeight = row == 1 && tiled ? cellSource.height * scale : cellDest.height;
            if (tileWidth <= 0 || cellDest.width / tileWidth > kMaxTiles) tileWidth = cellDest.width;
            if (tileHeight <= 0 || cellDest.height / tileHeight > kMaxTiles) tileHeight = cellDest.height;
            for (float y = 0; y < cellDest.height - 1e-3f; y += tileHeight) {
                float h = std::min(tileHeight, cellDest.height - y);
                for (float x = 0; x < cellDest.width - 1e-3f; x += tileWidth) {
                    float w = std::min(tileWidth, cellDest.width - x);
                    // A cut last tile shows the same part of the picture's tile.
                    ScreenRect part{cellSource.x, cellSource.y, cellSource.width * w / tileWidth,
                                    cellSource.height * h / tileHeight};
                    Emit(sprite, {cellDest.x + x, cellDest.y + y, w, h}, part, color, out);
                }
            }
        }
    }
}

}  // namespace Platform
