#pragma once

#include "SFStorage/ISerializer.h"

namespace SFStorage {

// Compact UTF-8 JSON text without a byte-order mark; non-ASCII characters are written as they
// are. Parse errors are the JSON library's own.
class JsonTextSerializer final : public ISerializer {
public:
    Bytes Serialize(const nlohmann::ordered_json& obj) override;
    nlohmann::ordered_json Parse(const Bytes& bytes) override;
};

}  // namespace SFStorage
