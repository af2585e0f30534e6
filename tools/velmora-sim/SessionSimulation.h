#pragma once

#include <nlohmann/json.hpp>

#include "SessionGame.h"

namespace VelmoraSim {

// Applies one session operation line (already parsed) to the play of a SessionGame and gives
// its answer; a line that names no known operation, a lane outside the chart or a mistyped
// member throws MalformedOperation, a refusal of the game its own exception.
class SessionSimulation {
public:
    explicit SessionSimulation(SessionGame& game) : game(game) {}

    nlohmann::ordered_json Apply(const nlohmann::json& operation);

private:
    static int LaneField(const nlohmann::json& operation, const Velmora::IScore& chart, const char* key = "lane");
    void Tick(nlohmann::ordered_json& answer, float time);

    SessionGame& game;
};

}  // namespace VelmoraSim
