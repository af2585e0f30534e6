#pragma once

#include <cstdint>

namespace Velmora {

// Any direction but None makes a flick note.
enum class NoteDirection : std::int32_t {
    None = 0,
    Up = 1,
    Left = 2,
    Right = 3,
};

}  // namespace Velmora
