#pragma once

#include <string>

namespace Velmora {

// Judgement half-widths around a note's exact time, in seconds.
struct PlayerScoreWindow {
    std::string Tag = "Default";
    float BadTime = 0.132f;
    float GoodTime = 0.099f;
    float GreatTime = 0.066f;
    float PerfectTime = 0.033f;

    bool operator==(const PlayerScoreWindow&) const = default;
};

}  // namespace Velmora
