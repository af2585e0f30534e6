#pragma once

#include "Platform/Render/Color.h"
#include "Platform/Scene/FieldCodec.h"

namespace Platform {

// Colours in templates: "#rrggbb", "#rrggbbaa" or [r, g, b, a] in 0..1.
template <>
struct FieldCodec<Color> {
    static constexpr std::string_view Name = "colour";
    static Color Decode(const nlohmann::json& value) {
        glm::vec4 v = FieldCodec<glm::vec4>::Decode(value);
        return {v.r, v.g, v.b, v.a};
    }
};

}  // namespace Platform
