#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "Velmora.Domain/Score/IScore.h"
#include "Velmora.Domain/UseCases/MusicScore/IMusicScoreUseCase.h"

namespace Velmora::AppMain {

// A simulated player who reads the chart (the simulator's, the content checker's and the play
// preview's): it taps each tap note, flicks each flick note, holds long notes to their end and
// follows slides lane by lane. Every press, flick and release of a
// note's end lands at the note's exact time plus a spread drawn evenly from ±accuracy (0: on
// the dot), from a generator seeded for repeatable plays. It knows no more than the chart: a
// note the rules never judge (a Left or Right flick) is still flicked, and still missed.
class Autoplayer {
public:
    // accuracySeconds 0 plays every note on its exact time.
    Autoplayer(const IScore& chart, float accuracySeconds = 0.0f, std::uint32_t seed = 1);

    // Sends the input due up to and including this music time, in time order.
    void PlayUntil(float time, IMusicScoreUseCase& music);
    // When the last note's window has closed.
    float LastNoteEndTime() const { return lastEndTime_; }

private:
    enum class Kind { Press, Hold, Release, Stop, FlickUp, FlickLeft, FlickRight };
    struct Action {
        float time;
        Kind kind;
        int lane;
    };

    void Plan(const INoteGroup& group);
    void PlanTap(const INote& note);
    void PlanHeld(const std::vector<INote*>& notes);
    float Spread();

    std::mt19937 generator_;
    float accuracy_;
    // Planned once from the chart, so that playing allocates nothing.
    std::vector<Action> actions_;
    std::size_t next_ = 0;
    float lastEndTime_ = 0.0f;
};

}  // namespace Velmora::AppMain
