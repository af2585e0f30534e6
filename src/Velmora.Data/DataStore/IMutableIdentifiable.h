#pragma once

#include <cstdint>

#include "Velmora.Domain/Entities/IIdentifiable.h"

namespace Velmora::Data {

// Stored records get their id from the data store when they are inserted.
class IMutableIdentifiable : public IIdentifiable {
public:
    virtual void SetId(std::int32_t value) = 0;
};

}  // namespace Velmora::Data
