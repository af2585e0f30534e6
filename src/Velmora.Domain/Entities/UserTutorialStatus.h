#pragma once

#include <cstdint>

namespace Velmora {

// Where the player stands in the first-run flow. The values are stored in the save file.
enum class UserTutorialStatus : std::int32_t {
    Prologue = 0,
    CharacterSelect = 1,
    PlayingTutorial = 2,
    Done = 9999,
};

}  // namespace Velmora
