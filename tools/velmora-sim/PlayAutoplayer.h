#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "Velmora.Domain/Score/IScore.h"
#include "Velmora.Domain/UseCases/MusicScore/IMusicScoreUseCase.h"

namespace VelmoraSim {

class SessionGame;

// A simulated player who reads the chart: taps each tap note, flicks each flick note, holds
// long notes to their end and follows slides lane by lane. Every press, flick and release of a
// note's end lands at the note's exact time plus a spread drawn evenly from ±accuracy (0: on
// the dot), from a generator seeded for repeatable plays. It knows no more than the chart: a
// note the rules never judge (a Left or Right flick) is still flicked, and still missed.
class PlayAutoplayer {
public:
    PlayAutoplayer(const Velmora::IScore& chart, float accuracySeconds, std::uint32_t seed);

    // Sends the input due up to and including this music time, in time order.
    void PlayUntil(float time, Velmora::IMusicScoreUseCase& music);
    // When the last note's window has closed.
    float LastNoteEndTime() const { return lastEndTime; }

private:
    enum class Kind { Press, Hold, Release, Stop, FlickUp, FlickLeft, FlickRight };
    struct Action {
        float time;
        Kind kind;
        int lane;
    };

    void Plan(const Velmora::INoteGroup& group);
    void PlanTap(const Velmora::INote& note);
    void PlanHeld(const std::vector<Velmora::INote*>& notes);
    float Spread();

    std::mt19937 generator;
    float accuracy;
    std::vector<Action> actions;
    std::size_t next = 0;
    float lastEndTime = 0.0f;
};

struct AutoplayOutcome {
    bool gameOver = false;
    int frames = 0;  // frames played, the one that ended in a game over included
};

// Plays the game's current music score with a PlayAutoplayer at 60 frames a second on a
// simulated music clock, from the 2-second lead-in to half a second after the last note's window
// has closed (every note is judged by then), or to the frame of a game over. The recorded calls
// of the play are dropped.
AutoplayOutcome PlayWithAutoplayer(SessionGame& game, float accuracySeconds, std::uint32_t seed);

}  // namespace VelmoraSim
