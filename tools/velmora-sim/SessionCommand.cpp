/*
 * Drives one play interactively through the game's use cases. RunSession opens the save, creates
 * the play and its music score, and prints the Create answer before it reads any input. From then
 * on AnswerOperationLines passes the operations to one SessionSimulation, which works on the same
 * SessionGame throughout. AddSessionCommand connects this to the command line.
 */
#include <iostream>
#include <memory>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "Commands.h"
#include "SessionCommands.h"
#include "SessionGame.h"
#include "SessionJson.h"
#include "SessionOptions.h"
#include "SessionSimulation.h"
#include "SimInput.h"
#include "Velmora.Data/Score/ChartLoadError.h"

namespace VelmoraSim {
namespace {

using nlohmann::ordered_json;

// Footer of the subcommand's help. The play subcommand's help refers to the S, R and E described
// here, so a change to them concerns both commands.
constexpr const char* kSessionHelp =
    R"(Opens the save in --data-dir (creating it on the first run), starts a play of --variant with
the user's selected character and a fresh music score use case, and answers with
  {"op":"Create","session":S,"analytics":[E...]}
Then reads one JSON object per line on standard input (times "t" in music seconds, read as
single-precision floats; lanes count from 0):
  {"op":"StartPressLane","lane":L,"t":T}    {"op":"RegisterPressLane","lane":L,"t":T}
  {"op":"StopPressLane","lane":L,"t":T}     {"op":"ReleasePressLane","lane":L,"t":T}
  {"op":"FlickUpLane","lane":L,"t":T}       {"op":"FlickLeftLane","lane":L,"t":T}
  {"op":"FlickRightLane","lane":L,"t":T}    {"op":"SwitchLane","from":A,"to":B,"t":T}
  {"op":"Tick","t":T}   {"op":"Finish"}   {"op":"Retry"}
and answers each with one JSON line:
  StartPressLane, Flick*Lane: {"op":...,"result":R,"hit":G,"scoredNoteType":N,"releaseLaneIndex":L,"noteDirection":D}
  StopPressLane: {"op":"StopPressLane","result":R}
  RegisterPressLane, ReleasePressLane, SwitchLane: {"op":...}
  Tick: {"op":"Tick","results":[{"index","result","attributes","lineNumber","score"}...],"calls":[...],"session":S}
        calls: ["UpdateComboCount",n] ["DisplayNoteResult",r] ["SkillActivate",lane]
               ["TriggerFeverChance",b] ["TriggerFever",b] ["GameOver"], in the order made
  Finish: rewards the play and writes the save:
        {"op":"Finish","result":R,"unlockedMusicStages":[ids],"unlockedCharacterVariants":[ids],"unitComplete":b,"analytics":[E...]}
  Retry: a new play of the same variant and a fresh music score use case:
        {"op":"Retry","session":S,"analytics":[E...]}
S holds every member of the play by name, R every member of the result (ranks as integers),
E is {"event":NAME,"params":[[NAME,VALUE],...]} as the analytics service would receive it.

Exit status: 0 when every line was answered; 1 when the save, the resources or the variant
cannot be used; 2 for a malformed line (its number on standard error); 3 when a chart cannot be
loaded; 4 when the game refuses an operation (the message on standard error).)";

// Returns the process exit status. Opening the save and creating the play have separate try blocks
// because only the second tells a chart failure (3) from other setup failures (1).
int RunSession(const SessionOptions& options) {
    std::unique_ptr<SessionGame> game;
    try {
        game = std::make_unique<SessionGame>(options.dataDirectory, options.resources);
        game->CreateSession();
    } catch (const std::exception& error) {
        std::cerr << "velmora-sim: " << error.what() << '\n';
        return ExitBadSetup;
    }
    try {
        // The play must exist before NewMusicScore, which initialises its scene on the current
        // chart.
        const auto session = game->PlaySessions().Create(options.variant);
        game->NewMusicScore();
        // Reached only once the music score is ready, so a chart that cannot be loaded leaves no
        // Create line. The whole text is built by dump before anything is written, so an error
        // while building it prints no partial line. Taking the events here leaves later answers
        // with only the events logged after this point.
        std::cout << ordered_json{{"op", "Create"},
                                  {"session", SessionJson(*session)},
                                  {"analytics", game->Events().Take()}}
                         .dump()
                  << '\n';
    } catch (const Velmora::Data::ChartLoadError& error) {
        std::cerr << "velmora-sim: " << error.what() << '\n';
        return ExitChartNotLoaded;
    } catch (const std::exception& error) {
        std::cerr << "velmora-sim: " << error.what() << '\n';
        return ExitBadSetup;
    }

    // Declared after game and so destroyed before it, which matters because it is built on a
    // reference to it.
    SessionSimulation simulation(*game);
    return AnswerOperationLines([&simulation](const nlohmann::json& operation) { return simulation.Apply(operation); },
                                [](const std::exception& error) {
                                    // Retry makes a new music score, so a chart can fail to load
                                    // here as well and keeps its status 3; other errors passed to
                                    // this function give 4. The cast is made on a pointer because
                                    // a failed pointer cast gives null, while a failed reference
                                    // cast would throw.
                                    return dynamic_cast<const Velmora::Data::ChartLoadError*>(&error) != nullptr
                                               ? ExitChartNotLoaded
                                               : ExitOperationFailed;
                                });
}

}  // namespace

void AddSessionCommand(CLI::App& app, int& exitStatus) {
    auto* command = app.add_subcommand("session", "Drive one play through the game's use cases on a real save.");
    command->footer(kSessionHelp);
    const auto options = AddSessionOptions(*command);
    // The callback runs after this function has returned: it shares ownership of the options,
    // while exitStatus is only referred to and must outlive the parse.
    command->callback([&exitStatus, options] { exitStatus = RunSession(*options); });
}

}  // namespace VelmoraSim
