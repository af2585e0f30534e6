/*
 * Fixes the number behind each difficulty, independent of declaration order.
 */
#pragma once

#include <cstdint>

namespace Velmora {

enum class GameDifficulty : std::int32_t {
    Normal = 0,
    Wizard = 1,
    Ultimate = 2,
};

}  // namespace Velmora
