/*
 * Parses hexadecimal colour text into float channels, rejecting a wrong length, a missing # or a
 * bad digit with one shared error.
 */
#include "Platform/Render/Color.h"

#include <stdexcept>
#include <string>

namespace Platform {

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

Color Color::FromHex(std::string_view hex) {
    auto bad = [&] {
        return std::invalid_argument("bad colour \"" + std::string(hex) + "\" (use #RRGGBB or #RRGGBBAA)");
    };
    if (hex.size() != 7 && hex.size() != 9) throw bad();
    if (hex[0] != '#') throw bad();
    // Alpha stays 1 when the text has only six digits.
    float channels[4] = {1, 1, 1, 1};
    // Runs three times for 7 characters and four times for 9. The pair "80" gives 128 / 255, about
    // 0.502.
    for (std::size_t i = 0; i * 2 + 1 < hex.size(); ++i) {
        int hi = HexDigit(hex[1 + i * 2]);
        int lo = HexDigit(hex[2 + i * 2]);
        if (hi < 0 || lo < 0) throw bad();
        channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return {channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace Platform
