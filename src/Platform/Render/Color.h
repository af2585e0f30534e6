/*
 * Defines a float colour with tinting by multiplication and conversion to bytes. The byte
 * accessors and Packed all go through To8, so they round and clamp alike.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <string_view>

namespace Platform {

// Linear 0..1 channels, as templates write them. Tints multiply channel by channel.
struct Color {
    // The defaults make opaque white, which leaves a colour unchanged when multiplied with it.
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f) : r(red), g(green), b(blue), a(alpha) {}

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }

    // "#RRGGBB" or "#RRGGBBAA"; throws std::invalid_argument for anything else.
    static Color FromHex(std::string_view hex);

    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr bool operator==(const Color&) const = default;

    // 0..255 per channel, rounded and clamped.
    std::uint8_t R8() const { return To8(r); }
    std::uint8_t G8() const { return To8(g); }
    std::uint8_t B8() const { return To8(b); }
    std::uint8_t A8() const { return To8(a); }
    std::uint32_t Packed() const {
        // Red takes the highest byte and alpha the lowest, so opaque red packs to 0xFF0000FF.
        return (std::uint32_t{R8()} << 24) | (std::uint32_t{G8()} << 16) | (std::uint32_t{B8()} << 8) | A8();
    }

private:
    static std::uint8_t To8(float v) {
        // Written as a negation so that NaN, which fails every comparison, also gives 0 and never
        // reaches the cast.
        if (!(v > 0.0f)) return 0;
        if (v >= 1.0f) return 255;
        // Adding a half before the floor rounds to nearest: 0.5 becomes 127.5, then 128.
        return static_cast<std::uint8_t>(std::floor(v * 255.0f + 0.5f));
    }
};

}  // namespace Platform
