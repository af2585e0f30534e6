#pragma once

#include <cstdint>

namespace Velmora {

// Anything looked up by id; lookups take the first element in list order with that id.
class IIdentifiable {
public:
    virtual ~IIdentifiable() = default;
    virtual std::int32_t Id() const = 0;
};

}  // namespace Velmora
