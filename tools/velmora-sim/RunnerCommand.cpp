/*
 * Judges a stream of operations with a bare ScoreRunner on one chart, without a save or a play
 * session. RunRunner loads the windows and the chart, builds one RunnerSimulation and passes its
 * Apply to AnswerOperationLines, which calls it for the operations and yields the exit status. The
 * one runner lives through the whole input, so an answer depends on the operations before it and
 * their order matters.
 */
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "Commands.h"
#include "SimInput.h"
#include "Velmora.Data/Score/UniformNoteScorer.h"
#include "Velmora.Domain/Score/ScoreRunner.h"

namespace VelmoraSim {
namespace {

using nlohmann::ordered_json;
using Velmora::InputResult;
using Velmora::NoteDirection;
using Velmora::ScoreRunner;

// Footer of the subcommand's help and the description of the line format. The operation and field
// names must match those compared and read in Apply.
constexpr const char* kRunnerHelp =
    R"(Operations, one JSON object per line on standard input (times "t" in music seconds,
read as single-precision floats; lanes count from 0):
  {"op":"StartPressLane","lane":L,"t":T}
  {"op":"RegisterPress","lane":L,"t":T}
  {"op":"ReleasePressLane","lane":L,"t":T}
  {"op":"StopPressLane","lane":L,"t":T}
  {"op":"FlickLane","lane":L,"t":T,"direction":D}
  {"op":"ChangePressLane","from":A,"to":B,"t":T}
  {"op":"Tick","t":T}
Blank lines are skipped.

Answers, one JSON line per operation on standard output, in order:
  StartPressLane, FlickLane:
    {"op":...,"result":R,"hit":G,"scoredNoteType":N,"releaseLaneIndex":L,"noteDirection":D}
    G is the index of the hit group in the chart's long-note list, or null.
  StopPressLane: {"op":"StopPressLane","result":R}
  RegisterPress, ReleasePressLane, ChangePressLane: {"op":...}
  Tick: {"op":"Tick","results":[{"index":lane,"result":R,"attributes":A,"lineNumber":N},...]}
Results R: None 0, Miss 1, Bad 2, Good 3, Great 4, Perfect 5. Directions D: None 0, Up 1, Left 2,
Right 3. Attributes A: None 0, Skill 1, Drop 2.

--windows takes a JSON object with "SingleNoteWindow", "LongNoteWindow" and "FlickNoteWindow",
each {"Tag":..,"BadTime":..,"GoodTime":..,"GreatTime":..,"PerfectTime":..} in seconds; whatever
it leaves out keeps the defaults (0.132, 0.099, 0.066, 0.033).

Exit status: 0 when every line was answered; 2 for a malformed operation line (its line number
on standard error, the lines before it answered); 3 when the chart cannot be loaded; 1 when the
windows file cannot be used.)";

// Pairs the runner with a map from each long-note group's address to its position in the chart,
// because the runner reports a hit as a pointer, which means nothing in printed output.
class RunnerSimulation {
public:
    RunnerSimulation(std::shared_ptr<Velmora::IScore> chart, const Velmora::PlayerScoreWindowSettings& windows) {
        const auto& groups = chart->LongNotes();
        // The position becomes the printed "hit": the third group is 2. This has to be done before
        // the chart is moved into the runner, since groups refers into the chart and the local
        // pointer is empty after the move.
        for (std::size_t i = 0; i < groups.size(); ++i) {
            groupIndex.emplace(groups[i], static_cast<int>(i));
        }
        // The scorer gets the same windows that RunRunner used to load the chart, so the two
        // agree.
        runner.InitScore(std::move(chart), std::make_shared<Velmora::Data::UniformNoteScorer>(windows));
    }

    // Picks the runner call by the operation's name and returns the answer, which starts with
    // "op". The fields are read before the runner is called, so if reading one throws, that line
    // has not changed the runner.
    ordered_json Apply(const nlohmann::json& operation) {
        const std::string name = OperationName(operation);
        ordered_json answer{{"op", name}};
        if (name == "StartPressLane") {
            AddInputResult(answer, runner.StartPressLane(IntField(operation, "lane"), TimeField(operation, "t")));
        } else if (name == "FlickLane") {
            const int lane = IntField(operation, "lane");
            const float time = TimeField(operation, "t");
            const auto direction = static_cast<NoteDirection>(IntField(operation, "direction"));
            AddInputResult(answer, runner.FlickLane(lane, time, direction));
        } else if (name == "StopPressLane") {
            const auto result = runner.StopPressLane(IntField(operation, "lane"), TimeField(operation, "t"));
            answer["result"] = static_cast<int>(result);
        } else if (name == "RegisterPress") {
            runner.RegisterPress(IntField(operation, "lane"), TimeField(operation, "t"));
        } else if (name == "ReleasePressLane") {
            runner.ReleasePressLane(IntField(operation, "lane"), TimeField(operation, "t"));
        } else if (name == "ChangePressLane") {
            runner.ChangePressLane(IntField(operation, "from"), IntField(operation, "to"), TimeField(operation, "t"));
        } else if (name == "Tick") {
            // Created as an array so that a tick without results prints [] and not null.
            ordered_json results = ordered_json::array();
            for (const auto& result : runner.Tick(TimeField(operation, "t"))) {
                // A braced list made up of name and value pairs becomes a JSON object in
                // nlohmann::json.
                results.push_back({{"index", result.Index},
                                   {"result", static_cast<int>(result.Result)},
                                   {"attributes", static_cast<int>(result.Attributes)},
                                   {"lineNumber", result.LineNumber}});
            }
            answer["results"] = std::move(results);
        } else {
            // Thrown before any runner call, so an unknown name leaves the judging state as it
            // was.
            throw MalformedOperation(fmt::format("unknown op \"{}\"", name));
        }
        return answer;
    }

private:
    void AddInputResult(ordered_json& answer, const InputResult& input) const {
        answer["result"] = static_cast<int>(input.Result);
        // Both branches are wrapped in ordered_json because nullptr and int have no common type.
        // at throws for a group that is not in the map, where operator[] would insert it as index
        // 0 and is not available in a const method.
        answer["hit"] = input.Hit == nullptr ? ordered_json(nullptr) : ordered_json(groupIndex.at(input.Hit));
        answer["scoredNoteType"] = input.ScoredNoteType;
        answer["releaseLaneIndex"] = input.ReleaseLaneIndex;
        answer["noteDirection"] = static_cast<int>(input.NoteDirection);
    }

    ScoreRunner runner;
    std::unordered_map<const Velmora::INoteGroup*, int> groupIndex;
};

// The windows are loaded first because loading the chart needs them. Separate try blocks give each
// input its own status: 1 for the windows file, 3 for the chart.
int RunRunner(const std::string& chartPath, const std::optional<std::string>& windowsPath) {
    // Keeps its default values when no windows file is given.
    Velmora::PlayerScoreWindowSettings windows;
    if (windowsPath) {
        try {
            windows = LoadWindows(*windowsPath);
        } catch (const std::exception& error) {
            std::cerr << "velmora-sim: " << error.what() << '\n';
            return ExitBadSetup;
        }
    }
    std::shared_ptr<Velmora::IScore> chart;
    try {
        chart = LoadChart(chartPath, windows);
    } catch (const std::exception& error) {
        std::cerr << "velmora-sim: " << error.what() << '\n';
        return ExitChartNotLoaded;
    }

    RunnerSimulation simulation(std::move(chart), windows);
    // The lambda refers to the local simulation, which outlives the call.
    return AnswerOperationLines([&simulation](const nlohmann::json& operation) { return simulation.Apply(operation); });
}

}  // namespace

// The strings are shared with the callback because CLI11 fills them in after this function has
// returned.
void AddRunnerCommand(CLI::App& app, int& exitStatus) {
    auto* command = app.add_subcommand("runner", "Judge operations against one chart with a fresh score runner.");
    command->footer(kRunnerHelp);
    auto chartPath = std::make_shared<std::string>();
    auto windowsPath = std::make_shared<std::string>();
    command->add_option("--chart", *chartPath, "Chart file (JSON)")->required();
    auto* windowsOption = command->add_option("--windows", *windowsPath, "Judgement windows (JSON)");
    command->callback([&exitStatus, chartPath, windowsPath, windowsOption] {
        // The bound string exists whether or not the option was given, so the option's count
        // decides between a path and no path.
        exitStatus = RunRunner(*chartPath, windowsOption->count() > 0 ? std::optional(*windowsPath) : std::nullopt);
    });
}

}  // namespace VelmoraSim
