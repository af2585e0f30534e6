#pragma once

#include <vector>

#include "Velmora.Domain/Score/IScore.h"
#include "Velmora.Domain/UseCases/MusicScore/IMusicScoreUseCase.h"

namespace Velmora::AppMain {

// A perfect player for the play preview: every press, flick and release lands on its note's
// exact time, planned once from the chart, so playing allocates nothing.
class PlayPreviewAutoplay {
public:
    explicit PlayPreviewAutoplay(const IScore& chart);
    // Sends what is due up to and including this music time, in time order.
    void PlayUntil(float time, IMusicScoreUseCase& music);

private:
    enum class Kind { Press, Hold, Release, Stop, FlickUp, FlickLeft, FlickRight };
    struct Action {
        float time;
        Kind kind;
        int lane;
    };
    void PlanTap(const INote& note);
    void PlanHeld(const std::vector<INote*>& notes);

    std::vector<Action> actions_;
    std::size_t next_ = 0;
};

}  // namespace Velmora::AppMain
