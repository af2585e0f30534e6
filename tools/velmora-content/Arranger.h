#pragma once

#include <cstdint>
#include <vector>

#include "ChartNotes.h"
#include "Dsp.h"
#include "Song.h"

namespace Content {

// Where the music's beats lie in the file: the game's clock puts chart time 0 this far in.
constexpr double kLeadInSeconds = 2.0;

struct Rendered {
    Bus master;
    double secondsPerBeat = 0.5;
    double beatZeroSeconds = kLeadInSeconds;  // lead-in plus the chart's own offset
    double SecondsOfBeat(double beat) const { return beatZeroSeconds + beat * secondsPerBeat; }
};

// Renders the whole song. `accents` are the notes the player plays; the song must run at the
// charts' tempo and last past their last note (the caller checks both).
Rendered RenderSong(const Song& song, const ChartNotes& accents);

}  // namespace Content
