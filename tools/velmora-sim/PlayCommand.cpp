/*
 * Plays one stage against a save from start to reward and prints the outcome. AddPlayCommand binds
 * the command-line options, and its callback hands them to RunPlay, which opens the save, checks
 * ownership, creates the play, lets PlayWithAutoplayer run it and then rewards a clear. RunPlay
 * gathers everything into one JSON answer, which is either dumped as it stands or handed to
 * PrintText, so both outputs come from the same values. Each stage of the work that can fail ends
 * the run with its own exit status, before any answer is printed.
 */
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "Commands.h"
#include "PlayAutoplayer.h"
#include "SessionCommands.h"
#include "SessionGame.h"
#include "SessionJson.h"
#include "SessionOptions.h"
#include "Velmora.Data/Score/ChartLoadError.h"
#include "Velmora.Domain/Entities/SaturatingAdd.h"

namespace VelmoraSim {
namespace {

using nlohmann::ordered_json;

// Footer of the subcommand's help. It spells out the keys that RunPlay writes, so a change to the
// answer must be made here too.
constexpr const char* kPlayHelp =
    R"(Plays one whole stage as the game does, without a screen: opens the save in --data-dir
(creating it on the first run), starts a play of --variant with the selected character, and
runs it at 60 frames a second on a simulated music clock from the 2-second lead-in to the end
of the last note, with a simulated player (--autoplay). The player is perfect by default;
--accuracy A spreads every touch evenly over +-A milliseconds around the note, drawn from
--seed. A cleared play is rewarded and the save written, exactly as after a real play, so
repeated plays progress the save; a play whose life runs out ends in a game over, unrewarded.

Prints the result, the rank, what the play unlocked and the stars; with --json one line:
  {"op":"Play","gameOver":b,"frames":n,"result":R|null,"unlockedMusicStages":[ids],
   "unlockedCharacterVariants":[ids],"unitComplete":b,"stars":n,"session":S,"analytics":[E...]}
with S, R and E as the session subcommand writes them.

Exit status: 0 after a clear or a game over; 1 when the save, the resources or the variant
cannot be used (a variant of a stage not yet unlocked is refused before it is played); 3 when the chart cannot be loaded; 4 when the game refuses the reward.)";

// The member initialisers are the option defaults; capture_default_str shows those of accuracyMs
// and seed in the help, so changing them here is enough.
struct PlayOptions {
    float accuracyMs = 0.0f;
    std::uint32_t seed = 1;
    bool json = false;
    bool autoplay = false;
};

// Normal leaves the switch and shares the final return with values outside the enumeration, so the
// function returns a name for every input. Without a default label, compilers can warn when a new
// difficulty has no case.
const char* DifficultyName(Velmora::GameDifficulty difficulty) {
    switch (difficulty) {
        case Velmora::GameDifficulty::Wizard:
            return "Wizard";
        case Velmora::GameDifficulty::Ultimate:
            return "Ultimate";
        case Velmora::GameDifficulty::Normal:
            break;
    }
    return "Normal";
}

// The rank's number is the index into the table: 0 gives "F", 4 gives "S", 5 gives "SS". The
// bounds must follow the table's length; a number outside them gives "?" instead of reading past
// the array.
const char* RankName(Velmora::ScoreRank rank) {
    constexpr const char* names[] = {"F", "C", "B", "A", "S", "SS"};
    const int value = static_cast<int>(rank);
    return value >= 0 && value <= 5 ? names[value] : "?";
}

// Reads the finished answer and looks the names up in the master data, printing "?" where an id
// has no entry. The answer is const, and operator[] on a const JSON object needs the key to exist,
// so RunPlay has to fill in every key read here, on the game over path as well.
void PrintText(SessionGame& game, const ordered_json& answer) {
    const auto& master = game.Master();
    const auto& session = answer["session"];
    const auto variant =
        Velmora::FirstWithId(master.MusicStageVariants(), session["MstMusicStageVariantId"].get<int>());
    const auto stage = variant ? Velmora::FirstWithId(master.MusicStages(), variant->MstMusicStageId()) : nullptr;
    const auto character =
        Velmora::FirstWithId(master.CharacterVariants(), session["MstCharacterVariantId"].get<int>());
    std::cout << fmt::format("{} ({}) with {}\n", stage ? stage->Name() : "?",
                             variant ? DifficultyName(variant->Difficulty()) : "?",
                             character ? character->Name() : "?");
    if (answer["gameOver"].get<bool>()) {
        std::cout << fmt::format("Game over after {} frames: score {}, longest combo {}. Nothing was rewarded.\n",
                                 answer["frames"].get<int>(), session["Score"].get<int>(),
                                 session["MaxComboCount"].get<int>());
        // The result is null after a game over, so none of the reads below may run.
        return;
    }
    const auto& r = answer["result"];
    std::cout << fmt::format("Score {}  rank {}  longest combo {}{}{}\n", r["Score"].get<int>(),
                             RankName(static_cast<Velmora::ScoreRank>(r["ScoreRank"].get<int>())),
                             r["MaxComboCount"].get<int>(), r["IsFullCombo"].get<bool>() ? "  full combo" : "",
                             r["IsAllFantastic"].get<bool>() ? "  all perfect" : "");
    std::cout << fmt::format("Perfect {}  Great {}  Good {}  Bad {}  Miss {}\n", r["PerfectCount"].get<int>(),
                             r["GreatCount"].get<int>(), r["GoodCount"].get<int>(), r["BadCount"].get<int>(),
                             r["MissCount"].get<int>());
    // The experience a rank gains, added as the character adds it (it stops at the largest value).
    const int experience = Velmora::SaturatingAdd(r["CharacterPreviousExp"].get<int>(), r["ScoreRank"].get<int>());
    // The rank's number is itself the experience gained: a previous 10 with rank S (4) prints "10
    // -> 14". The new star total is not in the result; it comes from the answer, where RunPlay put
    // it after the reward.
    std::cout << fmt::format("Character experience {} -> {}; stars {} -> {}\n", r["CharacterPreviousExp"].get<int>(),
                             experience, r["UserPreviousExp"].get<int>(), answer["stars"].get<int>());
    for (const auto& id : answer["unlockedCharacterVariants"]) {
        const auto unlocked = Velmora::FirstWithId(master.CharacterVariants(), id.get<int>());
        std::cout << fmt::format("Unlocked character variant {}: {}\n", id.get<int>(),
                                 unlocked ? unlocked->Name() : "?");
    }
    for (const auto& id : answer["unlockedMusicStages"]) {
        const auto unlocked = Velmora::FirstWithId(master.MusicStages(), id.get<int>());
        std::cout << fmt::format("Unlocked music stage {}: {}\n", id.get<int>(), unlocked ? unlocked->Name() : "?");
    }
    if (answer["unitComplete"].get<bool>()) {
        std::cout << "Every character variant is now unlocked: the unit is complete.\n";
    }
}

// Returns the process exit status. Errors go to standard error and the answer to standard output,
// so a failed run leaves standard output empty.
int RunPlay(const SessionOptions& options, const PlayOptions& play) {
    std::unique_ptr<SessionGame> game;
    try {
        game = std::make_unique<SessionGame>(options.dataDirectory, options.resources);
        game->CreateSession();
    } catch (const std::exception& error) {
        std::cerr << "velmora-sim: " << error.what() << '\n';
        return ExitBadSetup;
    }
    // Refused before the play, as the music select screen would: a locked stage's reward
    // would be refused only after the whole stage had been played.
    if (Velmora::FirstWithId(game->Master().MusicStageVariants(), options.variant) &&
        !game->OwnsStageVariant(options.variant)) {
        // Reached only for a variant that the master data knows but the player does not own. An
        // unknown id is not called locked; it goes on to Create below.
        std::cerr << "velmora-sim: music stage variant " << options.variant << " is locked\n";
        return ExitBadSetup;
    }
    try {
        // Create has to come before NewMusicScore, which initialises the play scene on the current
        // chart.
        game->PlaySessions().Create(options.variant);
        // Handlers are tried in order, so the chart error is caught ahead of std::exception; the
        // other way round, a chart failure would end with ExitBadSetup.
        game->NewMusicScore();
    } catch (const Velmora::Data::ChartLoadError& error) {
        std::cerr << "velmora-sim: " << error.what() << '\n';
        return ExitChartNotLoaded;
    } catch (const std::exception& error) {
        std::cerr << "velmora-sim: " << error.what() << '\n';
        return ExitBadSetup;
    }

    // Taken only after NewMusicScore, which replaces the use case; a reference from before that
    // call would dangle.
    auto& music = game->MusicScore();
    // The option is in milliseconds and the player works in seconds: 50 becomes 0.05.
    const auto outcome = PlayWithAutoplayer(*game, play.accuracyMs / 1000.0f, play.seed);
    const int frames = outcome.frames;

    ordered_json answer{{"op", "Play"}, {"gameOver", game->Calls().SawGameOver()}, {"frames", frames}};
    try {
        if (game->Calls().SawGameOver()) {
            // The same keys are written as after a clear, with null, empty lists and false, so a
            // reader of the JSON line finds one shape in both cases.
            answer["result"] = nullptr;
            answer["unlockedMusicStages"] = ordered_json::array();
            answer["unlockedCharacterVariants"] = ordered_json::array();
            answer["unitComplete"] = false;
        } else {
            // The reward runs first, and the unlocks and the unit flag are read from the
            // repository only afterwards. If the reward throws, the run ends without printing an
            // answer.
            answer["result"] = ResultJson(*game->PlaySessions().FinishAndReward());
            AddUnlocks(answer, game->PlaySessionRepository());
            // As the result screen does once it has shown the unit presentation.
            if (game->PlaySessionRepository().UnitComplete()) {
                game->PlayResults().UpdateUserInfo();
            }
        }
    } catch (const std::exception& error) {
        std::cerr << "velmora-sim: " << error.what() << '\n';
        return ExitOperationFailed;
    }
    // Read after the reward, so a clear shows the new total.
    answer["stars"] = game->UserExp().CurrentUserExp();
    answer["session"] = SessionJson(*music.GetCurrentSession());
    // Nothing has taken the events before this point, so the list also holds those logged while
    // the save was opened and the play created.
    answer["analytics"] = game->Events().Take();

    // dump without an indent keeps the whole answer on one line.
    if (play.json) {
        std::cout << answer.dump() << '\n';
    } else {
        PrintText(*game, answer);
    }
    std::cout.flush();
    return ExitOk;
}

}  // namespace

// CLI11 writes the parsed values into the bound members after this function has returned. The
// callback's copies of the shared pointers keep both option structs alive until then; exitStatus
// is held by reference and must outlive the parse.
void AddPlayCommand(CLI::App& app, int& exitStatus) {
    auto* command = app.add_subcommand("play", "Play one whole stage with a simulated player and reward it.");
    command->footer(kPlayHelp);
    const auto options = AddSessionOptions(*command);
    auto play = std::make_shared<PlayOptions>();
    command->add_flag("--autoplay", play->autoplay, "Let the simulated player play (the only player there is)")
        ->required();
    command
        ->add_option("--accuracy", play->accuracyMs, "Timing spread of the player in milliseconds")
        // CLI::Range lets NaN through (every comparison with it is false).
        ->check(CLI::Validator(
            [](const std::string& text) {
                // strtod reads "nan" and "inf" as such, and these are refused here. Text that is
                // no number reads as 0 and passes; refusing it is left to the range check and the
                // conversion to float.
                const double value = std::strtod(text.c_str(), nullptr);
                // CLI11 takes an empty string as acceptance and any other string as the error
                // message.
                return std::isfinite(value) ? std::string() : std::string("must be a finite number");
            },
            "MS"))
        ->check(CLI::Range(0.0f, 10000.0f))
        ->capture_default_str();
    command->add_option("--seed", play->seed, "Seed of the timing spread")->capture_default_str();
    command->add_flag("--json", play->json, "Print one JSON line instead of text");
    command->callback([&exitStatus, options, play] { exitStatus = RunPlay(*options, *play); });
}

}  // namespace VelmoraSim
