#pragma once

#include <nlohmann/json.hpp>

#include "SFStorage/Bytes.h"

namespace SFStorage {

// Objects reach the serializer as JSON values through their to_json/from_json; ordered_json
// keeps members in the order the object writes them.
class ISerializer {
public:
    virtual ~ISerializer() = default;
    virtual Bytes Serialize(const nlohmann::ordered_json& obj) = 0;
    virtual nlohmann::ordered_json Parse(const Bytes& bytes) = 0;

    template <class T>
    T Deserialize(const Bytes& bytes) {
        return Parse(bytes).template get<T>();
    }
};

}  // namespace SFStorage
