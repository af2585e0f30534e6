#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace Velmora {

// Counters that only grow (experience, stars, the score) stop at the largest value instead of
// wrapping round to a negative number, which would then be shown, ranked and saved.
constexpr std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b) {
    const std::int64_t sum = std::int64_t{a} + std::int64_t{b};
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

}  // namespace Velmora
