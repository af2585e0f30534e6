#pragma once

#include <cstdint>

namespace Velmora {

// The value doubles as the experience a clear gives and the stars a best rank is worth.
enum class ScoreRank : std::int32_t {
    F = 0,
    C = 1,
    B = 2,
    A = 3,
    S = 4,
    SS = 5,
};

}  // namespace Velmora
