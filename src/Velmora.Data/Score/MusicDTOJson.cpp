/*
 * Turns chart text into note and chart records, checking types and ranges on the way. The text
 * first becomes a JSON document through a reader that treats the tempo specially, then small
 * member helpers pull out each value. A path such as "notes[3].notes[0]" is passed down through
 * the helpers so that an error can say where it arose. Checks on whether the values make a
 * playable chart are not made here.
 */
#include "Velmora.Data/Score/MusicDTOJson.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <system_error>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "Platform/Services/JsonText.h"

namespace Velmora::Data::MusicDTO {
namespace {

using nlohmann::json;

// Builds the document as the reader does, but reads the tempo's text straight into a float.
// The reader's double would round it twice, and a tempo written with many digits could end up
// one float away from what the chart says, moving every note.
class ChartReader : public nlohmann::detail::json_sax_dom_parser<json> {
public:
    using json_sax_dom_parser::json_sax_dom_parser;

    // Counts open objects only, not arrays. The top-level object has depth 1 and a note in the
    // "notes" array has depth 2.
    bool start_object(std::size_t size) {
        ++depth;
        return json_sax_dom_parser::start_object(size);
    }

    bool end_object() {
        --depth;
        return json_sax_dom_parser::end_object();
    }

    bool key(std::string& name) {
        // Set anew at every key, so the mark lasts only until the next key. A "BPM" inside a note
        // does not count.
        tempoNext = depth == 1 && name == "BPM";
        return json_sax_dom_parser::key(name);
    }

    // Called for numbers with a fraction or exponent. A tempo written as 120 takes the integer
    // path of the base reader, which needs no special care.
    bool number_float(double value, const std::string& text) {
        float tempo = 0.0f;
        if (tempoNext && depth == 1) {
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), tempo);
            // Out of float range keeps the double, which the tempo check then turns away.
            if (error == std::errc{} && end == text.data() + text.size()) {
                // Widening a float to double is exact, so the later cast back in FloatMember gives
                // this same float.
                value = tempo;
            }
        }
        return json_sax_dom_parser::number_float(value, text);
    }

private:
    int depth = 0;
    bool tempoNext = false;
};

// An empty path means the problem concerns the document as a whole, so no prefix is written.
[[noreturn]] void Fail(const std::string& where, std::string_view problem) {
    throw std::runtime_error(where.empty() ? std::string(problem) : fmt::format("{}: {}", where, problem));
}

std::string Member(const std::string& where, const char* key) {
    return where.empty() ? std::string(key) : where + "." + key;
}

int ToInt(const json& value, const std::string& where) {
    if (value.is_number_integer()) {
        // Unsigned values are handled apart because reading them as signed could wrap:
        // 18446744073709551615 would become -1 and pass the range check.
        if (value.is_number_unsigned()) {
            const auto number = value.get<std::uint64_t>();
            if (number > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
                Fail(where, "integer out of range");
            }
            return static_cast<int>(number);
        }
        const auto number = value.get<std::int64_t>();
        if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
            Fail(where, "integer out of range");
        }
        return static_cast<int>(number);
    }
    if (value.is_number_float()) {
        // Some writers put whole numbers as 4.0; anything with a fraction is not an integer.
        const double number = value.get<double>();
        if (number != std::trunc(number)) {
            Fail(where, "expected an integer");
        }
        // Both int limits are exact as doubles, so the cast below cannot overflow: 2147483647.0 is
        // accepted and 2147483648.0 refused. Infinity passes the fraction test but stops here.
        if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
            Fail(where, "integer out of range");
        }
        return static_cast<int>(number);
    }
    Fail(where, fmt::format("expected an integer, got {}", value.type_name()));
}

// A missing member reads as 0.
int IntMember(const json& object, const char* key, const std::string& where) {
    const auto it = object.find(key);
    // Only a missing member gives 0; an explicit null reaches ToInt and is refused.
    return it == object.end() ? 0 : ToInt(*it, Member(where, key));
}

// Here a missing member and an explicit null mean the same: no value. This lets a record tell "not
// given" from a written 0.
std::optional<int> NullableIntMember(const json& object, const char* key, const std::string& where) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) {
        return std::nullopt;
    }
    return ToInt(*it, Member(where, key));
}

float FloatMember(const json& object, const char* key, const std::string& where) {
    const auto it = object.find(key);
    if (it == object.end()) {
        return 0.0f;
    }
    if (!it->is_number()) {
        Fail(Member(where, key), fmt::format("expected a number, got {}", it->type_name()));
    }
    const double number = it->get<double>();
    // Checked before the cast, since a double beyond float range has no defined float value. A
    // tempo of 1e39 is refused here, the largest float being about 3.4e38.
    if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max()) {
        Fail(Member(where, key), "number out of range");
    }
    return static_cast<float>(number);
}

// Callers check that the member exists first, because at() throws the JSON library's own error,
// without the path, when it does not. The result refers into the document and is valid only while
// that lives.
const json& ArrayMember(const json& object, const char* key, const std::string& where) {
    const auto& value = object.at(key);
    if (!value.is_array()) {
        Fail(Member(where, key), fmt::format("expected an array, got {}", value.type_name()));
    }
    return value;
}

// Handles both levels of notes. Follow-up notes return early, so their "type" and "notes" are not
// read and the recursion goes no deeper than one level.
Note ParseNote(const json& value, const std::string& where, bool topLevel) {
    if (!value.is_object()) {
        Fail(where, fmt::format("expected a note object, got {}", value.type_name()));
    }
    Note note;
    note.LPB = IntMember(value, "LPB", where);
    note.num = IntMember(value, "num", where);
    note.block = IntMember(value, "block", where);
    note.attributes = NullableIntMember(value, "attributes", where);
    note.direction = NullableIntMember(value, "direction", where);
    if (!topLevel) {
        return note;
    }
    note.type = IntMember(value, "type", where);
    if (note.type == 2) {
        if (!value.contains("notes")) {
            Fail(where, "long note without \"notes\"");
        }
        const auto& children = ArrayMember(value, "notes", where);
        // Makes the list present even when the array is empty, so an empty list stays distinct
        // from none at all. The translator accepts both but logs them.
        note.notes.emplace();
        note.notes->reserve(children.size());
        for (std::size_t i = 0; i < children.size(); ++i) {
            note.notes->push_back(ParseNote(children[i], fmt::format("{}.notes[{}]", where, i), false));
        }
    }
    return note;
}

}  // namespace

EditData ParseEditData(std::string_view text) {
    json document;
    try {
        Platform::RefuseNulBytes(text);
        ChartReader reader(document);
        // The reader is passed as its own type because the base class's callbacks are not virtual;
        // through a base pointer the tempo handling would be skipped.
        json::sax_parse(text, &reader);
    } catch (const json::parse_error& error) {
        Fail("", fmt::format("invalid JSON ({})", error.what()));
    }
    if (!document.is_object()) {
        Fail("", fmt::format("expected an object, got {}", document.type_name()));
    }
    EditData data;
    // The name is optional: missing or null leaves it empty, but any other type is refused.
    if (const auto name = document.find("name"); name != document.end() && !name->is_null()) {
        if (!name->is_string()) {
            Fail("name", fmt::format("expected a string, got {}", name->type_name()));
        }
        data.name = name->get<std::string>();
    }
    data.maxBlock = IntMember(document, "maxBlock", "");
    data.BPM = FloatMember(document, "BPM", "");
    data.offset = IntMember(document, "offset", "");
    // Unlike the numbers, the note list has no default. An empty array is accepted.
    if (!document.contains("notes")) {
        Fail("", "no \"notes\"");
    }
    const auto& notes = ArrayMember(document, "notes", "");
    data.notes.reserve(notes.size());
    for (std::size_t i = 0; i < notes.size(); ++i) {
        data.notes.push_back(ParseNote(notes[i], fmt::format("notes[{}]", i), true));
    }
    return data;
}

}  // namespace Velmora::Data::MusicDTO
