/*
 * Turns the JSON text of a sprite sheet into a map of named frames, checking everything while
 * loading so that a frame found later has a valid rectangle and borders. Parse walks the top level
 * and passes each sprite to ReadFrame, which reads its number arrays through Numbers. The first
 * problem throws, with a message built up from file, sprite and key, and no partial sheet is
 * returned.
 */
#include "Platform/Render/SpriteSheet.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <stdexcept>

namespace Platform {

namespace {

template <std::size_t N>
std::array<float, N> Numbers(const nlohmann::json& value, const std::string& what) {
    if (!value.is_array() || value.size() != N) {
        throw std::runtime_error(what + ": expected an array of " + std::to_string(N) + " numbers");
    }
    std::array<float, N> numbers{};
    for (std::size_t i = 0; i < N; ++i) {
        if (!value[i].is_number()) throw std::runtime_error(what + ": expected an array of numbers");
        numbers[i] = value[i].get<float>();
        // 1e300 is a valid JSON number but becomes infinity as a float.
        if (!std::isfinite(numbers[i])) throw std::runtime_error(what + ": numbers must be finite");
    }
    return numbers;
}

SpriteFrame ReadFrame(const nlohmann::json& entry, const std::string& where, int width, int height) {
    if (!entry.is_object()) throw std::runtime_error(where + ": expected an object");
    SpriteFrame frame;
    // Tells a missing rectangle from one that was given with bad values, so each gets its own
    // message.
    bool hasRect = false;
    for (const auto& [key, value] : entry.items()) {
        if (key == "rect") {
            auto r = Numbers<4>(value, where + ": \"rect\"");
            frame.rect = {r[0], r[1], r[2], r[3]};
            hasRect = true;
        } else if (key == "pivot") {
            auto p = Numbers<2>(value, where + ": \"pivot\"");
            frame.pivot = {p[0], p[1]};
        } else if (key == "border") {
            auto b = Numbers<4>(value, where + ": \"border\"");
            frame.border = {b[0], b[1], b[2], b[3]};
        } else {
            throw std::runtime_error(fmt::format("{}: unknown key \"{}\"", where, key));
        }
    }
    // Ranges are checked only after the loop because the JSON library walks keys in sorted order:
    // "border" arrives before the "rect" it has to fit.
    if (!hasRect) throw std::runtime_error(where + ": \"rect\" is missing");
    const ScreenRect& r = frame.rect;
    // Touching the edge is allowed: in a picture 64 wide, x 48 with width 16 ends at 64 and
    // passes, while x 49 ends at 65 and fails.
    if (r.width < 1 || r.height < 1 || r.x < 0 || r.y < 0 || r.x + r.width > static_cast<float>(width) ||
        r.y + r.height > static_cast<float>(height)) {
        throw std::runtime_error(where + ": \"rect\" must lie inside the " + std::to_string(width) + " x " +
                                 std::to_string(height) + " picture");
    }
    const SpriteBorder& b = frame.border;
    // Borders may use up the whole sprite: 8 + 8 fits a width of 16 and leaves no centre. A sprite
    // without "border" has zeros here and passes.
    if (b.left < 0 || b.top < 0 || b.right < 0 || b.bottom < 0 || b.left + b.right > r.width ||
        b.top + b.bottom > r.height) {
        throw std::runtime_error(where + ": \"border\" must be positive and fit inside the sprite");
    }
    return frame;
}

}  // namespace

SpriteSheet SpriteSheet::Parse(std::string_view text, std::string_view fileName, int pictureWidth, int pictureHeight) {
    const std::string file(fileName);
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {  // a syntax error or a number too large
        throw std::runtime_error(file + ": not JSON: " + e.what());
    }
    if (!root.is_object()) throw std::runtime_error(file + ": expected an object with \"sprites\"");
    SpriteSheet sheet;
    for (const auto& [key, value] : root.items()) {
        if (key != "sprites") throw std::runtime_error(fmt::format("{}: unknown key \"{}\"", file, key));
        if (!value.is_object()) throw std::runtime_error(file + ": \"sprites\" must be an object of sprites by name");
        for (const auto& [name, entry] : value.items()) {
            if (name.empty()) throw std::runtime_error(file + ": a sprite needs a name");
            sheet.sprites_.emplace(
                name, ReadFrame(entry, fmt::format("{}: sprite \"{}\"", file, name), pictureWidth, pictureHeight));
        }
    }
    // An empty object gets through the loop and is caught here, whereas an empty "sprites" object
    // is accepted and gives a sheet of size 0.
    if (!root.contains("sprites")) throw std::runtime_error(file + ": \"sprites\" is missing");
    return sheet;
}

const SpriteFrame* SpriteSheet::Find(std::string_view name) const {
    // The map's transparent comparator lets the view be looked up without building a string. The
    // returned pointer refers into the map, so it must not outlive the sheet.
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : &it->second;
}

}  // namespace Platform
