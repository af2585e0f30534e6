#include "SFStorage/JsonTextSerializer.h"

#include <algorithm>
#include <string>

namespace SFStorage {

Bytes JsonTextSerializer::Serialize(const nlohmann::ordered_json& obj) {
    return ToBytes(obj.dump());
}

nlohmann::ordered_json JsonTextSerializer::Parse(const Bytes& bytes) {
    // The JSON reader takes a NUL byte for the end of its input and would load what comes
    // before it; JSON text never holds a raw NUL.
    if (const auto nul = std::find(bytes.begin(), bytes.end(), 0); nul != bytes.end()) {
        throw nlohmann::ordered_json::parse_error::create(101, static_cast<std::size_t>(nul - bytes.begin()),
                                                          "a NUL byte in the save's text", nullptr);
    }
    return nlohmann::ordered_json::parse(bytes.begin(), bytes.end());
}

}  // namespace SFStorage
