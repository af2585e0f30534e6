#pragma once

// Reading the animation assets' JSON (clips, state machines): what clips and controllers share.
#include <algorithm>
#include <initializer_list>
#include <string_view>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "Platform/Scene/FieldCodec.h"

namespace Platform::AnimationJson {

// `object` must be a JSON object whose members are all among `allowed` (a misspelt field is an
// error, not a silent default); `what` names it in the error.
inline void OnlyKeys(const nlohmann::json& object, std::initializer_list<std::string_view> allowed,
                     std::string_view what) {
    if (!object.is_object()) {
        Detail::ExpectedButGot(fmt::format("{} object", what), object);
    }
    for (const auto& [name, ignored] : object.items()) {
        if (std::find(allowed.begin(), allowed.end(), name) == allowed.end()) {
            throw FieldError(fmt::format("unknown {} field \"{}\"", what, name));
        }
    }
}

// The member, or an error naming it.
inline const nlohmann::json& Required(const nlohmann::json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end()) {
        throw FieldError(fmt::format("\"{}\" is missing", key));
    }
    return *it;
}

}  // namespace Platform::AnimationJson
