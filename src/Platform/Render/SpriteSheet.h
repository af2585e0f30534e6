#pragma once

#include "Platform/Render/Painter.h"
#include "Platform/Render/Texture.h"

#include <glm/vec2.hpp>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

// Nine-slice borders in picture pixels: the corners keep their size, the edges stretch along
// one axis and the centre along both.
struct SpriteBorder {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;

    bool IsZero() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    bool operator==(const SpriteBorder&) const = default;
};

// One named part of a sprite sheet.
struct SpriteFrame {
    ScreenRect rect;  // in the picture's pixels, from its top-left corner
    glm::vec2 pivot{0.5f, 0.5f};
    SpriteBorder border;
};

// What an image shows: a texture, the part of it that is the sprite (null for all of it), and
// the sprite's borders and pivot.
struct SpriteRef {
    std::shared_ptr<Texture> texture;
    std::optional<ScreenRect> source;
    SpriteBorder border;
    glm::vec2 pivot{0.5f, 0.5f};

    // The sprite's size in picture pixels.
    float Width() const { return source ? source->width : texture ? static_cast<float>(texture->Width()) : 0.0f; }
    float Height() const { return source ? source->height : texture ? static_cast<float>(texture->Height()) : 0.0f; }
};

// A sprite sheet: one picture that holds many sprites, drawn from one texture, and a JSON file
// beside it that names them. "UI/Sheets/Controls.sheet.json" describes the picture
// "UI/Sheets/Controls" (.png or .svg), and an Image shows one of its sprites with
// "sprite": "UI/Sheets/Controls#Panel":
//   {
//     "sprites": {
//       "Panel": { "rect": [0, 0, 24, 24], "border": [8, 8, 8, 8] },
//       "Star":  { "rect": [24, 0, 16, 16], "pivot": [0.5, 0] }
//     }
//   }
//   rect    x, y, width and height in the picture's pixels from its top-left corner; it lies
//           inside the picture and is at least one pixel each way
//   pivot   optional; the sprite's own point, 0..1 from its lower-left corner (default the
//           centre), for whatever places a sprite by a point rather than by a rectangle
//   border  optional nine-slice borders left, top, right, bottom in pixels (default none), for
//           sliced and tiled images; left + right fit the width, top + bottom the height
// Names are unique (JSON objects cannot say otherwise) and any other key is an error, so a
// misspelt "boder" is found when the sheet loads.
class SpriteSheet {
public:
    // Throws std::runtime_error "<fileName>: <what is wrong>" (naming the sprite when one is).
    static SpriteSheet Parse(std::string_view text, std::string_view fileName, int pictureWidth, int pictureHeight);

    // Null when the sheet has no sprite of that name.
    const SpriteFrame* Find(std::string_view name) const;
    std::size_t Size() const { return sprites_.size(); }

private:
    std::map<std::string, SpriteFrame, std::less<>> sprites_;
};

}  // namespace Platform
