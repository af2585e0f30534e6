#include "Platform/Render/TextLayout.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

namespace Platform {

namespace {

constexpr char32_t kUnknown = 0xFFFD;

struct Decoded {
    char32_t codePoint;
    std::size_t length;
};

// One code point as SDL_ttf's wrapping reads it: malformed bytes are U+FFFD, and how many bytes
// they take decides where lines may be cut, so this follows its rules rather than the standard's.
Decoded Decode(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    char32_t value = kUnknown;
    int following = 0;
    if (lead >= 0xFC) {
        if ((lead & 0xFE) == 0xFC) value = lead & 0x01, following = 5;
    } else if (lead >= 0xF8) {
        if ((lead & 0xFC) == 0xF8) value = lead & 0x03, following = 4;
    } else if (lead >= 0xF0) {
        if ((lead & 0xF8) == 0xF0) value = lead & 0x07, following = 3;
    } else if (lead >= 0xE0) {
        if ((lead & 0xF0) == 0xE0) value = lead & 0x0F, following = 2;
    } else if (lead >= 0xC0) {
        if ((lead & 0xE0) == 0xC0) value = lead & 0x1F, following = 1;
    } else if (lead < 0x80) {
        value = lead;
    }
    std::size_t length = 1;
    while (following > 0 && at + length < text.size()) {
        if ((byte(at + length) & 0xC0) != 0x80) {
            value = kUnknown;
            following = 0;
            break;
        }
        value = (value << 6) | (byte(at + length) & 0x3F);
        ++length;
        --following;
    }
    if (following > 0 || (value >= 0xD800 && value <= 0xDFFF) || value == 0xFFFE || value == 0xFFFF ||
        value > 0x10FFFF) {
        value = kUnknown;
    }
    return {value, length};
}

// SDL_ttf's reason for a failure; it does not always give one.
std::string TtfReason() {
    const std::string reason = TTF_GetError();
    return reason.empty() ? "SDL_ttf gave no reason" : reason;
}

bool IsByteOrderMark(char32_t c) {
    return c == 0xFEFF || c == 0xFFFE;
}

bool IsLineBreak(char32_t c) {
    return c == U'\n' || c == U'\r';
}

bool IsDelimiter(char32_t c) {
    return c == U' ' || c == U'\t' || IsLineBreak(c);
}

// How many glyphs of the text from a line's start fit the wrap width, as SDL_ttf's measure of
// the whole rest of the text says, from a window of it only. Shaping is local: a glyph's
// advance depends on its neighbours, not on text far away. So the answer of a window is the
// whole text's when the measure stops well inside the window, or when it does not stop before
// a line break well inside it (the line then ends at that break either way). Otherwise the
// window doubles; as windows follow the length of the lines before, each line costs time in
// proportion to its own length.
class LineMeasure {
public:
    LineMeasure(TTF_Font* font, std::string_view text, int wrapWidth)
        : font_(font), text_(text), wrapWidth_(wrapWidth) {}

    int FittingGlyphs(std::size_t start) {
        std::size_t bytes = window_;
        for (bool first = true;; first = false) {
            const Window window = Span(start, bytes, first);
            const std::string part(text_.substr(start, window.end - start));
            const int fitting = Count(part, wrapWidth_);
            if (window.end == text_.size()) return fitting;
            const int all = Count(part, INT_MAX);
            const bool stoppedInside = fitting + kMargin < all;
            const bool breakFirst = window.lineBreakChars && fitting >= *window.lineBreakChars + kMargin;
            if (stoppedInside || breakFirst) return fitting;
            bytes = std::max(bytes, window.end - start) * 2;
        }
    }

    // The next window starts from the length of the line just laid out.
    void LineWas(std::size_t bytes) { window_ = 2 * bytes + kMinWindow; }

private:
    static constexpr int kMargin = 16;  // glyphs: far more than any kerning or ligature reaches
    static constexpr std::size_t kMinWindow = std::size_t{4} * kMargin;

    struct Window {
        std::size_t end = 0;
        std::optional<int> lineBreakChars;  // characters up to and with the first line break
    };

    // About `bytes` from `start`, ending between two characters; a line break inside gets
    // kMargin more characters after it, and with `toBreak` the window ends there.
    Window Span(std::size_t start, std::size_t bytes, bool toBreak) const {
        Window window;
        std::size_t at = start;
        int chars = 0;
        int after = 0;
        while (at < text_.size()) {
            const bool margin = window.lineBreakChars && after <= kMargin;
            if (at - start >= bytes && !margin) break;
            if (toBreak && window.lineBreakChars && !margin) break;
            const Decoded d = Decode(text_, at);
            at += d.length;
            if (IsByteOrderMark(d.codePoint)) continue;
            ++chars;
            if (window.lineBreakChars) {
                ++after;
            } else if (IsLineBreak(d.codePoint)) {
                window.lineBreakChars = chars;
            }
        }
        window.end = at;
        return window;
    }

    int Count(const std::string& part, int width) const {
        int extent = 0;
        int count = 0;
        if (TTF_MeasureUTF8(font_, part.c_str(), width, &extent, &count) != 0) {
            throw std::runtime_error(std::string("cannot measure text: ") + TtfReason());
        }
        return count;
    }

    TTF_Font* font_;
    std::string_view text_;
    int wrapWidth_;
    std::size_t window_ = kMinWindow;
};

std::string_view UpToNul(std::string_view text) {
    return text.substr(0, text.find('\0'));
}

void CheckBlockSize(long long width, long long height, std::size_t lines) {
    if (height > kMaxTextHeight || width * height > kMaxTextPixels) {
        throw std::runtime_error(fmt::format(
            "the text is too long to draw: {} lines make a picture of {} x {} pixels, at most {} high and {} in all",
            lines, width, height, kMaxTextHeight, kMaxTextPixels));
    }
}

// Adds a line's picture to the block as SDL_ttf draws glyphs: coverage only ever grows.
void Merge(const SDL_Surface& line, SDL_Surface& block, int left, int top) {
    for (int y = std::max(0, -top); y < line.h && top + y < block.h; ++y) {
        const auto* from = reinterpret_cast<const std::uint32_t*>(static_cast<const char*>(line.pixels) +
                                                                  static_cast<std::ptrdiff_t>(y) * line.pitch);
        auto* to = reinterpret_cast<std::uint32_t*>(static_cast<char*>(block.pixels) +
                                                    static_cast<std::ptrdiff_t>(top + y) * block.pitch);
        for (int x = std::max(0, -left); x < line.w && left + x < block.w; ++x) to[left + x] |= from[x];
    }
}

int WidthOf(TTF_Font* font, const std::string& text) {
    int width = 0;
    int height = 0;
    if (TTF_SizeUTF8(font, text.c_str(), &width, &height) != 0) {
        throw std::runtime_error(std::string("cannot measure text: ") + TtfReason());
    }
    return width;
}

}  // namespace

std::vector<TextLine> BreakLines(TTF_Font* font, std::string_view text, int wrapWidth, std::size_t maxLines) {
    text = UpToNul(text);
    std::vector<TextLine> lines;
    LineMeasure measure(font, text, wrapWidth);
    std::size_t at = 0;
    while (at < text.size() && lines.size() <= maxLines) {
        const std::size_t start = at;
        const int limit = wrapWidth > 0 ? std::max(1, measure.FittingGlyphs(start)) : 0;
        int chars = 0;
        std::optional<std::size_t> lastDelimiter;
        std::optional<std::size_t> lineBreak;
        while (at < text.size()) {
            const Decoded d = Decode(text, at);
            at += d.length;
            if (IsByteOrderMark(d.codePoint)) continue;
            ++chars;
            const bool delimiter = wrapWidth > 0 ? IsDelimiter(d.codePoint) : d.codePoint == U'\n';
            if (delimiter) {
                lastDelimiter = at;
                if (IsLineBreak(d.codePoint)) {
                    lineBreak = at - 1;
                    break;
                }
            }
            if (chars == limit) break;
        }
        // Cut after the last delimiter that fitted; in the middle of a word only when there is none.
        if (lastDelimiter && at < text.size()) at = *lastDelimiter;
        lines.push_back({start, lineBreak ? *lineBreak : at});
        measure.LineWas(at - start);
    }
    return lines;
}

SurfacePtr RenderTextBlock(TTF_Font* font, std::string_view text, int wrapWidth, TextAlignment alignment) {
    const std::string whole(UpToNul(text));
    if (whole.empty()) return nullptr;
    int width = 0;
    int height = 0;
    if (TTF_SizeUTF8(font, whole.c_str(), &width, &height) != 0) {
        throw std::runtime_error(std::string("cannot measure text: ") + TtfReason());
    }
    if (width == 0) return nullptr;  // only line breaks: nothing to see
    const int lineSkip = std::max(1, TTF_FontLineSkip(font));
    const int rowHeight = std::max(height, lineSkip);
    // No more lines are laid out than the tallest picture holds, so an endless text fails fast.
    const auto maxLines = static_cast<std::size_t>(std::max(0, kMaxTextHeight - rowHeight) / lineSkip + 1);
    const std::vector<TextLine> lines = BreakLines(font, whole, wrapWidth, maxLines);
    const auto heightOf = [&](std::size_t count) {
        return rowHeight + static_cast<long long>(lineSkip) * static_cast<long long>(count - 1);
    };
    if (lines.size() > maxLines) {
        throw std::runtime_error(
            fmt::format("the text is too long to draw: more than {} lines, a picture more than {} "
                        "pixels high",
                        maxLines, kMaxTextHeight));
    }
    std::vector<std::string> texts;
    texts.reserve(lines.size());
    for (const TextLine& line : lines) texts.emplace_back(whole.substr(line.begin, line.end - line.begin));
    if (wrapWidth > 0) {
        // One left-aligned line keeps its own width; otherwise the block is the wrap width.
        width = lines.size() > 1 || alignment != TextAlignment::Left ? wrapWidth : std::min(wrapWidth, width);
    } else if (lines.size() > 1) {
        width = 0;
        for (const std::string& line : texts) width = std::max(width, WidthOf(font, line));
    }
    if (width <= 0) return nullptr;  // empty lines only
    const long long blockHeight = heightOf(lines.size());
    CheckBlockSize(width, blockHeight, lines.size());

    SurfacePtr block(
        SDL_CreateRGBSurfaceWithFormat(0, width, static_cast<int>(blockHeight), 32, SDL_PIXELFORMAT_ARGB8888));
    if (!block) throw std::runtime_error(std::string("cannot allocate a text picture: ") + SDL_GetError());
    SDL_FillRect(block.get(), nullptr, 0x00FFFFFFu);  // white, no coverage yet
    constexpr SDL_Color kWhite{255, 255, 255, 255};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (texts[i].empty() || WidthOf(font, texts[i]) == 0) continue;
        const SurfacePtr line(TTF_RenderUTF8_Blended(font, texts[i].c_str(), kWhite));
        if (!line) throw std::runtime_error(std::string("cannot draw a line of text: ") + TtfReason());
        // As SDL_ttf places them, a line wider than the block included.
        const int left = alignment == TextAlignment::Right    ? width - line->w
                         : alignment == TextAlignment::Center ? width / 2 - line->w / 2
                                                              : 0;
        Merge(*line, *block, left, static_cast<int>(i) * lineSkip);
    }
    return block;
}

}  // namespace Platform
