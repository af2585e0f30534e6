#pragma once

#include <cstdint>

#include "Velmora.AppMain/Play/Autoplayer.h"

namespace VelmoraSim {

class SessionGame;

struct AutoplayOutcome {
    bool gameOver = false;
    int frames = 0;  // frames played, the one that ended in a game over included
};

// Plays the game's current music score with an Autoplayer at 60 frames a second on a
// simulated music clock, from the 2-second lead-in to half a second after the last note's window
// has closed (every note is judged by then), or to the frame of a game over. The recorded calls
// of the play are dropped.
AutoplayOutcome PlayWithAutoplayer(SessionGame& game, float accuracySeconds, std::uint32_t seed);

}  // namespace VelmoraSim
