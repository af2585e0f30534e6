#pragma once

#include "Platform/Render/Color.h"

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include <vector>

namespace Platform {

// A value over 0..1 (a particle's life, a line's length) as straight segments between keys,
// held flat before the first key and after the last. A stand-in for keyed curves: emitters
// and lines only call Evaluate, so a richer curve type can take its place.
//     "sizeOverLife": 0.5                       (constant)
//     "sizeOverLife": [[0, 1], [1, 0]]          (time, value pairs, times ascending)
struct FloatOverLife {
    std::vector<glm::vec2> keys;

    FloatOverLife() = default;
    explicit FloatOverLife(float constant) : keys{{0.0f, constant}} {}
    FloatOverLife(std::initializer_list<glm::vec2> list) : keys(list) {}

    float Evaluate(float t) const;
    static FloatOverLife Decode(const nlohmann::json& value);
};

// A colour over 0..1 the same way.
//     "colorOverLife": "#ffffff"
//     "colorOverLife": [{"time": 0, "color": "#ffffffff"}, {"time": 1, "color": "#ffffff00"}]
struct ColorOverLife {
    struct Key {
        float time = 0.0f;
        Color color;
    };
    std::vector<Key> keys;

    ColorOverLife() = default;
    explicit ColorOverLife(Color constant) : keys{{0.0f, constant}} {}
    ColorOverLife(std::initializer_list<Key> list) : keys(list) {}

    Color Evaluate(float t) const;
    static ColorOverLife Decode(const nlohmann::json& value);
};

}  // namespace Platform
