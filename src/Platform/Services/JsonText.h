#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

namespace Platform {

// Every reader of JSON that comes from outside (charts, master data, templates, scenes,
// localisation tables, preferences) parses through here. nlohmann's reader takes a NUL byte for
// the end of the text, so a document followed by a NUL and anything at all would load as if the
// rest were not there; JSON text never holds a raw NUL (a string writes it \u0000), so one is
// refused wherever it stands. Both throw nlohmann::json::parse_error, like any other malformed
// text, so that callers report it as they report a syntax error.
nlohmann::json ParseJsonText(std::string_view text);
// The same check alone, for readers that parse with a handler of their own.
void RefuseNulBytes(std::string_view text);

}  // namespace Platform
