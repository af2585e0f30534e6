#pragma once

#include <string_view>

#include "Velmora.Data/Score/MusicDTO.h"

namespace Velmora::Data::MusicDTO {

// Parses chart text. Members the records do not name are ignored and a missing number reads
// as 0, but a value of the wrong JSON type or out of range is refused: throws
// std::runtime_error naming the member, e.g. `notes[3].LPB: expected an integer`.
EditData ParseEditData(std::string_view text);

}  // namespace Velmora::Data::MusicDTO
