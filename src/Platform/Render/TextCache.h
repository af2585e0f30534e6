#pragma once

#include "Platform/Render/FontLibrary.h"
#include "Platform/Render/TextLayout.h"
#include "Platform/Render/Texture.h"

#include <map>
#include <memory>
#include <string>

struct SDL_Renderer;

namespace Platform {

// Everything that changes the shaped picture of a text. Colour is not part of it: texts are
// rasterised white and tinted when drawn, so a colour change or fade never reshapes.
struct TextKey {
    std::string text;
    FontFace face;
    int pixelSize = 0;
    int wrapWidth = 0;  // 0: one line per '\n'
    TextAlignment alignment = TextAlignment::Left;

    bool operator==(const TextKey&) const = default;
    bool operator<(const TextKey& o) const;
};

// Shaped texts shared by every holder of the same key. Entries live while someone holds the
// texture, so a text that stays the same is never shaped again and a text that went away
// costs nothing.
class TextCache {
public:
    TextCache(SDL_Renderer* renderer, FontLibrary& fonts) : renderer_(renderer), fonts_(fonts) {}

    // A text with nothing to draw gives nullptr. Throws std::runtime_error saying why when the
    // font fails or the text is too long to draw (TextLayout.h).
    std::shared_ptr<Texture> Get(const TextKey& key);

    int ShapeCount() const { return shapeCount_; }
    std::size_t LiveEntries() const;

private:
    SDL_Renderer* renderer_;
    FontLibrary& fonts_;
    std::map<TextKey, std::weak_ptr<Texture>> entries_;
    int shapeCount_ = 0;
    std::size_t sweepAt_ = 64;
};

}  // namespace Platform
