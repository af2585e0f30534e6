#pragma once

#include <memory>
#include <string_view>

#include "Velmora.Data/Score/MusicDTOJson.h"
#include "Velmora.Data/Score/MusicScoreTranslator.h"

namespace Velmora::Data::Testing {

// The chart model of an inline chart file.
inline std::shared_ptr<IScore> ChartFrom(std::string_view text, const PlayerScoreWindowSettings& windows = {}) {
    return MusicScoreTranslator(windows).Translate(MusicDTO::ParseEditData(text));
}

}  // namespace Velmora::Data::Testing
