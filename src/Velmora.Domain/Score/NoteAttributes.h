#pragma once

#include <cstdint>

namespace Velmora {

// Drop is carried from the chart and read by no rule.
enum class NoteAttributes : std::int32_t {
    None = 0,
    Skill = 1,
    Drop = 2,
};

}  // namespace Velmora
