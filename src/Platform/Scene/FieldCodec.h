/*
 * Turns JSON values into typed C++ values, one FieldCodec specialisation per kind of type, chosen
 * at compile time. Each has a Name for the field's type and a Decode that either returns a
 * complete value or throws. Vectors and arrays decode their elements through the codec of the
 * element type, so range checks and errors carry through nesting. EnumDecoder is the exception: an
 * object holding its own name list, passed to a field explicitly.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "Platform/Scene/Reflection.h"

namespace Platform {

namespace Detail {
std::string JsonKind(const nlohmann::json& value);
// Being noreturn lets the decoders below end in this call without a return statement.
[[noreturn]] void ExpectedButGot(std::string_view expected, const nlohmann::json& value);
glm::vec4 DecodeColor(const nlohmann::json& value);
}  // namespace Detail

// How a field's value is read from JSON. Specialise for a new value type, or pass a decoder
// to FieldTable::Field. Decoders throw FieldError with what was expected.
template <class V, class = void>
struct FieldCodec;

template <>
struct FieldCodec<bool> {
    static constexpr std::string_view Name = "bool";
    static bool Decode(const nlohmann::json& value) {
        if (!value.is_boolean()) {
            Detail::ExpectedButGot("true or false", value);
        }
        return value.get<bool>();
    }
};

// Covers the integer types except bool, which has its own codec. Fractional notation is refused
// even for whole values: 3.0 is stored as a float and is not an integer here.
template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_integral_v<V> && !std::is_same_v<V, bool>>> {
    static constexpr std::string_view Name = "integer";
    static V Decode(const nlohmann::json& value) {
        if (value.is_number_integer()) {
            // The value is read in the signedness it was parsed with, since a large unsigned
            // number would wrap if read as int64. For an 8-bit unsigned field, 255 fits, while 300
            // and -1 are reported as out of range instead of being truncated.
            const bool fits = value.is_number_unsigned() ? std::in_range<V>(value.get<std::uint64_t>())
                                                         : std::in_range<V>(value.get<std::int64_t>());
            if (fits) {
                return value.is_number_unsigned() ? static_cast<V>(value.get<std::uint64_t>())
                                                  : static_cast<V>(value.get<std::int64_t>());
            }
            throw FieldError(fmt::format("{} is out of range", value.dump()));
        }
        Detail::ExpectedButGot("an integer", value);
    }
};

template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_floating_point_v<V>>> {
    static constexpr std::string_view Name = "number";
    static V Decode(const nlohmann::json& value) {
        if (!value.is_number()) {
            Detail::ExpectedButGot("a number", value);
        }
        const double v = value.get<double>();
        // The comparison is negated so that NaN, for which it is false, is refused along with
        // infinity. For a float field 1e39 is refused, as the largest float is about 3.4e38. Very
        // small values pass and may round to zero.
        if (!(std::abs(v) <= static_cast<double>(std::numeric_limits<V>::max()))) {
            throw FieldError(fmt::format("{} is out of range", value.dump()));
        }
        return static_cast<V>(v);
    }
};

template <>
struct FieldCodec<std::string> {
    static constexpr std::string_view Name = "string";
    static std::string Decode(const nlohmann::json& value) {
        if (!value.is_string()) {
            Detail::ExpectedButGot("a string", value);
        }
        return value.get<std::string>();
    }
};

// Vectors are arrays of numbers; a 4-vector may also be a colour "#rrggbb" or "#rrggbbaa".
template <glm::length_t N>
struct FieldCodec<glm::vec<N, float, glm::defaultp>> {
    static constexpr std::string_view Name = N == 2 ? "vec2" : N == 3 ? "vec3" : "vec4";
    static glm::vec<N, float, glm::defaultp> Decode(const nlohmann::json& value) {
        if constexpr (N == 4) {
            // Only a 4-vector accepts a string, so a colour given to a vec3 field fails the array
            // check below.
            if (value.is_string()) {
                return Detail::DecodeColor(value);
            }
        }
        // The length must match exactly; missing components are not filled in and extra ones are
        // not dropped.
        if (!value.is_array() || value.size() != static_cast<std::size_t>(N)) {
            Detail::ExpectedButGot(fmt::format("an array of {} numbers", N), value);
        }
        glm::vec<N, float, glm::defaultp> result{};
        for (glm::length_t i = 0; i < N; ++i) {
            // Checked here so the message describes the whole array. Without it the float codec
            // would report only that it wanted a number.
            if (!value[static_cast<std::size_t>(i)].is_number()) {
                Detail::ExpectedButGot(fmt::format("an array of {} numbers", N), value);
            }
            result[i] = FieldCodec<float>::Decode(value[static_cast<std::size_t>(i)]);
        }
        return result;
    }
};

template <class E>
struct FieldCodec<std::vector<E>> {
    static constexpr std::string_view Name = "array";
    static std::vector<E> Decode(const nlohmann::json& value) {
        if (!value.is_array()) {
            Detail::ExpectedButGot("an array", value);
        }
        std::vector<E> result;
        result.reserve(value.size());
        for (std::size_t i = 0; i < value.size(); ++i) {
            try {
                result.push_back(FieldCodec<E>::Decode(value[i]));
            } catch (const FieldError& error) {
                // Each level puts its index in front, so a bad number in the second element's
                // first entry of a nested array reads "[1]: [0]: ...".
                throw FieldError(fmt::format("[{}]: {}", i, error.what()));
            }
        }
        return result;
    }
};

// An enumeration written in JSON by member name.
template <class E>
class EnumDecoder {
public:
    explicit EnumDecoder(std::vector<std::pair<std::string, E>> names) : names_(std::move(names)) {}
    E operator()(const nlohmann::json& value) const {
        if (value.is_string()) {
            // Names match exactly, including case, and the first match wins if a name is listed
            // twice.
            for (const auto& [name, member] : names_) {
                if (name == value.get<std::string>()) {
                    return member;
                }
            }
        }
        // Reached for an unknown name and for a value that is not a string. The message lists the
        // names in the order they were given.
        std::string expected = "one of";
        for (const auto& entry : names_) {
            expected += " \"" + entry.first + "\"";
        }
        Detail::ExpectedButGot(expected, value);
    }

private:
    std::vector<std::pair<std::string, E>> names_;
};

}  // namespace Platform
