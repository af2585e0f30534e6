#pragma once

#include <cstdint>

namespace Velmora {

// The player's stars: the sum of the best ranks over the owned difficulties.
class IUserExpHelper {
public:
    virtual ~IUserExpHelper() = default;
    // Every master difficulty at SS.
    virtual std::int32_t TotalExpAvailable() const = 0;
    virtual std::int32_t CurrentUserExp() const = 0;
};

}  // namespace Velmora
