/*
 * Carries out one parsed operation on the game's play and builds the JSON answer to it. Apply
 * picks the engine call by the operation's name, with LaneField and the field readers checking its
 * arguments first, and the SessionJson helpers describing what came back. Presses and flicks
 * report their hit, Tick reports results, calls and session state, and Finish and Retry work on
 * the whole play.
 */
#include "SessionSimulation.h"

#include <string>

#include <fmt/format.h>

#include "SessionJson.h"
#include "SimInput.h"

namespace VelmoraSim {

using nlohmann::ordered_json;

ordered_json SessionSimulation::Apply(const nlohmann::json& operation) {
    const std::string name = OperationName(operation);
    ordered_json answer{{"op", name}};
    auto& music = game.MusicScore();
    // Serves both the lane checks and the lookup of a hit group's index; the lane checks
    // dereference it, so lane operations need a loaded chart.
    const auto chart = music.GetScore();
    if (name == "StartPressLane") {
        // Reading the lane into a local fixes the order of the checks: a line with both members
        // wrong is reported for its lane.
        const int lane = LaneField(operation, *chart);
        AddInputResult(answer, music.StartPressLane(lane, TimeField(operation, "t")), chart.get());
    } else if (name == "FlickUpLane") {
        // Arguments are checked before the call is made, so a malformed line throws without the
        // press or flick reaching the engine.
        AddInputResult(answer, music.FlickUpLane(LaneField(operation, *chart), TimeField(operation, "t")), chart.get());
    } else if (name == "FlickLeftLane") {
        AddInputResult(answer, music.FlickLeftLane(LaneField(operation, *chart), TimeField(operation, "t")),
                       chart.get());
    } else if (name == "FlickRightLane") {
        AddInputResult(answer, music.FlickRightLane(LaneField(operation, *chart), TimeField(operation, "t")),
                       chart.get());
    } else if (name == "StopPressLane") {
        answer["result"] =
            static_cast<int>(music.StopPressLane(LaneField(operation, *chart), TimeField(operation, "t")));
    } else if (name == "RegisterPressLane") {
        // Nothing is returned to report here, so the answer is just the echoed "op".
        music.RegisterPressLane(LaneField(operation, *chart), TimeField(operation, "t"));
    } else if (name == "ReleasePressLane") {
        music.ReleasePressLane(LaneField(operation, *chart), TimeField(operation, "t"));
    } else if (name == "SwitchLane") {
        music.SwitchLane(LaneField(operation, *chart, "from"), LaneField(operation, *chart, "to"),
                         TimeField(operation, "t"));
    } else if (name == "Tick") {
        Tick(answer, TimeField(operation, "t"));
    } else if (name == "Finish") {
        // The reward has to come first: AddUnlocks reads the repository, which should already hold
        // what this play unlocked.
        const auto result = game.PlaySessions().FinishAndReward();
        answer["result"] = ResultJson(*result);
        AddUnlocks(answer, game.PlaySessionRepository());
        answer["analytics"] = game.Events().Take();
    } else if (name == "Retry") {
        // The music score is replaced once the retry has succeeded. The music reference and chart
        // above were fetched before that, so the answer is built from the new session instead.
        const auto session = game.PlaySessions().Retry();
        game.NewMusicScore();
        answer["session"] = SessionJson(*session);
        answer["analytics"] = game.Events().Take();
    } else {
        throw MalformedOperation(fmt::format("unknown op \"{}\"", name));
    }
    return answer;
}

// The input layer only ever presses lanes of the chart; a line that names another is
// malformed rather than a press the runner cannot take.
int SessionSimulation::LaneField(const nlohmann::json& operation, const Velmora::IScore& chart, const char* key) {
    // The key is a parameter because SwitchLane names its lanes "from" and "to". On a chart with 6
    // lanes, 0 to 5 pass and 6 is rejected.
    const int lane = IntField(operation, key);
    if (lane < 0 || lane >= static_cast<int>(chart.Lanes().size())) {
        throw MalformedOperation(fmt::format("\"{}\": {} is not a lane of the chart", key, lane));
    }
    return lane;
}

void SessionSimulation::Tick(ordered_json& answer, float time) {
    ordered_json results = ordered_json::array();
    for (const auto& tick : game.MusicScore().Tick(time)) {
        // Each element is a pair starting with a string, so the braces build one object per tick
        // result.
        results.push_back({{"index", tick.ScoreResult.Index},
                           {"result", static_cast<int>(tick.ScoreResult.Result)},
                           {"attributes", static_cast<int>(tick.ScoreResult.Attributes)},
                           {"lineNumber", tick.ScoreResult.LineNumber},
                           {"score", tick.Score}});
    }
    answer["results"] = std::move(results);
    // Calls and session are read after the loop, so they show the state this tick left behind.
    answer["calls"] = game.Calls().Take();
    answer["session"] = SessionJson(*game.MusicScore().GetCurrentSession());
}

}  // namespace VelmoraSim
