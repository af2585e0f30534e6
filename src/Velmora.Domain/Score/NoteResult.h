#pragma once

#include <cstdint>

namespace Velmora {

// A larger value is a better judgement; rules compare by value.
enum class NoteResult : std::uint16_t {
    None = 0,
    Miss = 1,
    Bad = 2,
    Good = 3,
    Great = 4,
    Perfect = 5,
};

}  // namespace Velmora
