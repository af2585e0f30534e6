/*
 * Scans the whole text for NUL bytes before nlohmann's parser sees it.
 */
#include "Platform/Services/JsonText.h"

namespace Platform {

void RefuseNulBytes(std::string_view text) {
    if (const auto at = text.find('\0'); at != std::string_view::npos) {
        // Byte positions count from 1, so a NUL at index 4 is reported at byte 5.
        throw nlohmann::json::parse_error::create(101, at + 1, "a NUL byte, which JSON text never holds", nullptr);
    }
}

nlohmann::json ParseJsonText(std::string_view text) {
    RefuseNulBytes(text);
    return nlohmann::json::parse(text);
}

}  // namespace Platform
