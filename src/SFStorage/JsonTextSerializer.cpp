#include "SFStorage/JsonTextSerializer.h"

#include <string>

namespace SFStorage {

Bytes JsonTextSerializer::Serialize(const nlohmann::ordered_json& obj) {
    return ToBytes(obj.dump());
}

nlohmann::ordered_json JsonTextSerializer::Parse(const Bytes& bytes) {
    return nlohmann::ordered_json::parse(bytes.begin(), bytes.end());
}

}  // namespace SFStorage
