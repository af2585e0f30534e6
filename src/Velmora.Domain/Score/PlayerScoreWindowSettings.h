#pragma once

#include "Velmora.Domain/Score/PlayerScoreWindow.h"

namespace Velmora {

struct PlayerScoreWindowSettings {
    // Taps, flicks, long-note heads and way points; also the span of every note but flicks.
    PlayerScoreWindow SingleNoteWindow;
    // The release at the end of a long note or slide.
    PlayerScoreWindow LongNoteWindow;
    // Only the span of flick notes: a flick itself is judged with SingleNoteWindow.
    PlayerScoreWindow FlickNoteWindow;

    bool operator==(const PlayerScoreWindowSettings&) const = default;
};

}  // namespace Velmora
