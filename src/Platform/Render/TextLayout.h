#pragma once

#include "Platform/Render/SurfacePtr.h"

#include <cstddef>
#include <string_view>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace Platform {

enum class TextAlignment { Left = 0, Center = 1, Right = 2 };

// The tallest picture of one text, and the most pixels it may have (64 MB as RGBA): a text
// beyond them is an error rather than a texture of hundreds of megabytes.
inline constexpr int kMaxTextHeight = 32768;
inline constexpr long long kMaxTextPixels = 4096LL * 4096LL;

// One line of a laid-out text: bytes [begin, end) of it, without the line break.
struct TextLine {
    std::size_t begin = 0;
    std::size_t end = 0;
    bool operator==(const TextLine&) const = default;
};

// Breaks a UTF-8 text into lines exactly where SDL_ttf's wrapped rendering breaks it (at the
// last space, tab or line break that fits `wrapWidth` pixels, in the middle of a word that
// does not fit at all; with `wrapWidth` 0 only at line breaks), but in time linear in the
// text's length: SDL_ttf measures the whole rest of the text for every line. The text ends
// at its first NUL, as it does for SDL_ttf. Stops after `maxLines` + 1 lines.
std::vector<TextLine> BreakLines(TTF_Font* font, std::string_view text, int wrapWidth,
                                 std::size_t maxLines = static_cast<std::size_t>(-1));

// The picture SDL_ttf's TTF_RenderUTF8_Blended_Wrapped makes of the text in white, pixel for
// pixel, with the lines aligned within the block, from the lines above. Empty (nullptr) when
// there is nothing to draw. Throws std::runtime_error saying why when the font fails or the
// picture would be larger than the limits above.
SurfacePtr RenderTextBlock(TTF_Font* font, std::string_view text, int wrapWidth, TextAlignment alignment);

}  // namespace Platform
