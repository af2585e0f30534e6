/*
 * Finds a picture's size from its first bytes or its root element, without decoding it, and
 * refuses sizes beyond the limits. The PNG path reads two fixed header fields. The SVG path
 * collects three root attributes as text, turns them into pixels with a small number and unit
 * reader, and falls back to the viewBox.
 */
#include "Platform/Render/PictureHeader.h"

#include <fmt/format.h>

#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

namespace Platform {

namespace {

[[noreturn]] void TooLarge(double width, double height) {
    throw std::runtime_error(fmt::format("the picture is {:g} x {:g} pixels; at most {} pixels a side and {} in all",
                                         width, height, kMaxPictureSide, kMaxPicturePixels));
}

// Both limits count: 8192 x 2048 is exactly 4096 x 4096 pixels and fits, while 8192 x 2049 does
// not. Working in double keeps the product from overflowing, and a NaN fails the comparisons.
bool Fits(double width, double height) {
    return width <= kMaxPictureSide && height <= kMaxPictureSide &&
           width * height <= static_cast<double>(kMaxPicturePixels);
}

// The caller must make sure that four bytes exist from `at`. Bytes 0, 0, 1, 0 give 256. The cast
// to unsigned char stops bytes above 127 from being sign-extended over the higher ones.
std::uint32_t BigEndian32(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

bool IsSpace(char c) {
    // std::isspace is undefined for negative values, which a plain char can hold, hence the cast.
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// A number as SVG writes it (sign, digits, fraction, exponent) at the start of `text`, which
// is advanced past it.
std::optional<double> Number(std::string_view& text) {
    std::size_t i = 0;
    while (i < text.size() && IsSpace(text[i])) ++i;
    const std::size_t start = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    bool digits = false;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, digits = true;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, digits = true;
    }
    // A lone sign or point is no number, and `text` is then left where it was.
    if (!digits) return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t e = i + 1;
        if (e < text.size() && (text[e] == '+' || text[e] == '-')) ++e;
        // The exponent is taken only when a digit follows the 'e'. So "2em" reads as 2 and leaves
        // "em" for the unit, instead of losing its first letter.
        if (e < text.size() && std::isdigit(static_cast<unsigned char>(text[e]))) {
            while (e < text.size() && std::isdigit(static_cast<unsigned char>(text[e]))) ++e;
            i = e;
        }
    }
    // strtod needs a terminated string, which a view into the document is not.
    const std::string number(text.substr(start, i - start));
    text.remove_prefix(i);
    return std::strtod(number.c_str(), nullptr);
}

// A length in pixels at 96 dpi; 0 for what the rasteriser reads as no size (a percentage, a
// font-relative unit, nothing).
double Length(std::string_view text) {
    const auto value = Number(text);
    if (!value) return 0.0;
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    struct Unit {
        std::string_view name;
        double pixels;
    };
    constexpr std::array<Unit, 7> kUnits{{{"", 1.0},
                                          {"px", 1.0},
                                          {"pt", 96.0 / 72.0},
                                          {"pc", 96.0 / 6.0},
                                          {"mm", 96.0 / 25.4},
                                          {"cm", 96.0 / 2.54},
                                          {"in", 96.0}}};
    for (const auto& unit : kUnits) {
        // What remains after the number must match a unit exactly: "12.7mm" gives 12.7 * 96 / 25.4
        // = 48, while "50%" or "2em" matches nothing and ends as 0.
        if (text == unit.name) return *value * unit.pixels;
    }
    return 0.0;
}

// The attributes of the first <svg> element, by name; comments, processing instructions and
// declarations before it are skipped.
struct RootAttributes {
    // Views into the document text, which must outlive them. An absent attribute stays nullopt,
    // unlike one with an empty value.
    std::optional<std::string_view> width, height, viewBox;
};

RootAttributes ReadRoot(std::string_view text) {
    std::size_t at = 0;
    for (;;) {
        at = text.find('<', at);
        if (at == std::string_view::npos) throw std::runtime_error("no <svg> element in it");
        const std::string_view rest = text.substr(at);
        // Comments and processing instructions have their own end marks, so a '>' or an "<svg"
        // inside a comment is not mistaken for markup.
        std::string_view close = rest.starts_with("<!--") ? "-->" : rest.starts_with("<?") ? "?>" : ">";
        // The character after "<svg" is checked too, so that a longer element name starting the
        // same way is skipped.
        const bool root =
            rest.starts_with("<svg") && rest.size() > 4 && (IsSpace(rest[4]) || rest[4] == '>' || rest[4] == '/');
        if (!root) {
            const std::size_t end = text.find(close, at + 1);
            if (end == std::string_view::npos) throw std::runtime_error("no <svg> element in it");
            at = end + close.size();
            continue;
        }
        break;
    }
    RootAttributes found;
    std::size_t i = at + 4;
    for (;;) {
        while (i < text.size() && IsSpace(text[i])) ++i;
        // The tag's end or malformed text stops the loop, and the attributes found so far are
        // still returned.
        if (i >= text.size() || text[i] == '>' || text[i] == '/') break;
        const std::size_t nameStart = i;
        while (i < text.size() && !IsSpace(text[i]) && text[i] != '=' && text[i] != '>') ++i;
        const std::string_view name = text.substr(nameStart, i - nameStart);
        while (i < text.size() && IsSpace(text[i])) ++i;
        if (i >= text.size() || text[i] != '=') break;
        ++i;
        while (i < text.size() && IsSpace(text[i])) ++i;
        if (i >= text.size() || (text[i] != '"' && text[i] != '\'')) break;
        const char quote = text[i++];
        // The value ends at the same kind of quote that opened it, so the other kind may appear
        // inside.
        const std::size_t end = text.find(quote, i);
        if (end == std::string_view::npos) break;
        const std::string_view value = text.substr(i, end - i);
        i = end + 1;
        // Names must match in case as well, and a repeated attribute overwrites the earlier value.
        if (name == "width") found.width = value;
        if (name == "height") found.height = value;
        if (name == "viewBox") found.viewBox = value;
    }
    return found;
}

}  // namespace

void CheckPictureDimensions(PictureDimensions size) {
    if (!Fits(size.width, size.height)) TooLarge(size.width, size.height);
}

PictureDimensions PngDimensions(std::string_view bytes) {
    constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
    // The signature takes 8 bytes and the chunk length 4, so "IHDR" stands at 12, the width at 16
    // and the height at 20, which makes 24 bytes the least that can be read.
    if (bytes.size() < 24 || !bytes.starts_with(kSignature) || bytes.substr(12, 4) != "IHDR") {
        throw std::runtime_error("not a PNG picture");
    }
    const std::uint32_t width = BigEndian32(bytes, 16);
    const std::uint32_t height = BigEndian32(bytes, 20);
    if (width == 0 || height == 0) throw std::runtime_error("the PNG header gives no size");
    // Checked while still unsigned: a width above the int range would otherwise turn negative and
    // pass the limits.
    if (!Fits(width, height)) TooLarge(width, height);
    return {static_cast<int>(width), static_cast<int>(height)};
}

PictureDimensions SvgDimensions(std::string_view text) {
    const RootAttributes root = ReadRoot(text);
    double width = root.width ? Length(*root.width) : 0.0;
    double height = root.height ? Length(*root.height) : 0.0;
    // Only a side without a positive size comes from the viewBox: width "100" and viewBox "0 0 24
    // 12" without a height give 100 x 12.
    if (root.viewBox && (width <= 0.0 || height <= 0.0)) {
        std::string_view box = *root.viewBox;
        std::array<double, 4> numbers{};
        bool complete = true;
        for (double& number : numbers) {
            while (!box.empty() && (IsSpace(box.front()) || box.front() == ',')) box.remove_prefix(1);
            const auto value = Number(box);
            // One unreadable number discards the whole viewBox, since the later ones could be out
            // of place.
            complete = complete && value.has_value();
            number = value.value_or(0.0);
        }
        if (complete && width <= 0.0) width = numbers[2];
        if (complete && height <= 0.0) height = numbers[3];
    }
    // Written as a negation so that NaN is refused too. Infinity needs isfinite.
    if (!(width > 0.0 && height > 0.0 && std::isfinite(width) && std::isfinite(height))) {
        throw std::runtime_error("the SVG root needs a width and height in pixels or a viewBox");
    }
    // The rounded size is what counts: 8192.5 becomes 8193 and is refused. Passing here also keeps
    // the casts below within int.
    if (!Fits(std::ceil(width), std::ceil(height))) TooLarge(width, height);
    return {static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height))};
}

}  // namespace Platform
