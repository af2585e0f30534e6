#pragma once

#include <memory>

#include "Velmora.Data/Score/MusicDTO.h"
#include "Velmora.Domain/Score/IScore.h"
#include "Velmora.Domain/Score/PlayerScoreWindowSettings.h"

namespace Velmora::Data {

// Turns a chart record into the chart model, giving each note its span from the windows.
class MusicScoreTranslator {
public:
    // More lanes than this is not a chart of this game but a broken file.
    static constexpr int MaxLaneCount = 64;

    explicit MusicScoreTranslator(PlayerScoreWindowSettings settings = {});

    // Throws std::runtime_error for a record that cannot be played: no lanes or absurdly many,
    // a tempo or grid that is not positive, a note outside the lanes, more notes than
    // PlayLimits::MaxNotes, or a note further than PlayLimits::MaxChartSeconds from the start
    // (a play runs until its last note, so a tempo near zero would make it last for years).
    std::shared_ptr<IScore> Translate(const MusicDTO::EditData& data) const;

    const PlayerScoreWindowSettings& Settings() const { return settings; }

private:
    PlayerScoreWindowSettings settings;
};

}  // namespace Velmora::Data
