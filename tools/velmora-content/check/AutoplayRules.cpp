/*
 * Plays charts in a simulated game and turns poor outcomes into findings. One game instance serves
 * all variants: each play opens a new session and score on it, runs the autoplayer to its end and
 * condenses the judged notes into a Played, which feeds both the JSON summary and the checks.
 * Failures are contained per variant, so one chart that cannot be played doesn't stop the others.
 */
#include "AutoplayRules.h"

#include <fmt/format.h>

#include "PlayAutoplayer.h"
#include "ScratchFolder.h"
#include "SessionGame.h"
#include "Velmora.Domain/Rules/StarFomula.h"

namespace Content::Check {
namespace {

constexpr const char* kPlace = "autoplay";
// Indexed by the numeric value of ScoreRank, so the order must follow that enum.
constexpr const char* kRankNames[] = {"F", "C", "B", "A", "S", "SS"};

// Outcome of one play. In `counts`, 5 is Perfect, 4 Great, 3 Good, 2 Bad and 1 Miss; index 0 takes
// results outside 1 to 5 and is reported as missed.
struct Played {
    bool gameOver = false;
    double seconds = 0.0;
    int score = 0;
    Velmora::ScoreRank rank = Velmora::ScoreRank::F;
    int thresholdS = 0;
    int life = 0;
    int counts[6] = {};                           // by NoteResult
    const Velmora::INote* firstBroken = nullptr;  // earliest note judged below Great
    float secondsPerBeat = 0.0f;

    // Holds when no note fell below Great, so a mix of Perfect and Great still counts.
    bool FullCombo() const { return counts[1] + counts[2] + counts[3] == 0 && counts[0] == 0; }
    nlohmann::ordered_json Json() const {
        return {{"cleared", !gameOver},         {"score", score},    {"rank", kRankNames[static_cast<int>(rank)]},
                {"fullCombo", FullCombo()},     {"life", life},      {"perfect", counts[5]},
                {"great", counts[4]},           {"good", counts[3]}, {"bad", counts[2]},
                {"miss", counts[1] + counts[0]}};
    }
};

// The session must exist for the variant before the score is made, and the results are read only
// after the autoplayer returns. `accuracy` is the touch spread in seconds, 0 for exact play.
Played Play(VelmoraSim::SessionGame& game, std::int32_t variant, float accuracy, std::uint32_t seed) {
    game.PlaySessions().Create(variant);
    game.NewMusicScore();
    const auto outcome = VelmoraSim::PlayWithAutoplayer(game, accuracy, seed);
    // Drains the events of this play, since the same game goes on to the next one.
    game.Events().Take();
    const auto session = game.MusicScore().GetCurrentSession();
    const auto chart = game.MusicScore().GetScore();
    Played played;
    played.gameOver = outcome.gameOver;
    // The simulation is counted at 60 frames a second: 1800 frames are 30 s.
    played.seconds = outcome.frames / 60.0;
    played.score = session->Score();
    played.rank = Velmora::StarFomula::StarCount(session->Score(), session->RatingBaseScore());
    played.thresholdS = session->RatingBaseScore().SRankScore;
    played.life = session->HitPoint();
    played.secondsPerBeat = 60.0f / chart->BPM();
    for (const auto* group : chart->LongNotes()) {
        for (const auto* note : group->Notes()) {
            const int result = static_cast<int>(note->Result());
            ++played.counts[result >= 0 && result <= 5 ? result : 0];
            // Compares times instead of taking the first hit, so the result doesn't depend on the
            // order of the note groups.
            if (result < static_cast<int>(Velmora::NoteResult::Great) &&
                (played.firstBroken == nullptr || note->ExactTime() < played.firstBroken->ExactTime())) {
                played.firstBroken = note;
            }
        }
    }
    return played;
}

void CheckPerfect(const Played& p, const std::string& file, Findings& findings) {
    // A game over cuts the play short, so its combo and rank would only add follow-up findings.
    // The two checks below are independent and can both report.
    if (p.gameOver) {
        findings.Add(file, kPlace, fmt::format("a perfect autoplay ends in a game over after {:.1f} s", p.seconds));
        return;
    }
    if (!p.FullCombo()) {
        const auto* note = p.firstBroken;
        // Converts the note's time to beats for the chart's author: at 120 BPM a beat lasts 0.5 s,
        // so 16 s is beat 32.
        findings.Add(file, kPlace,
                     fmt::format("a perfect autoplay is no full combo ({} Good, {} Bad, {} Miss); the first note it "
                                 "breaks on lies on beat {:g}, lane {}",
                                 p.counts[3], p.counts[2], p.counts[1] + p.counts[0],
                                 note ? note->ExactTime() / p.secondsPerBeat : 0.0, note ? note->LaneIndex() : -1));
    }
    if (p.rank < Velmora::ScoreRank::S) {
        findings.Add(file, kPlace,
                     fmt::format("a perfect autoplay scores {}, rank {}: below the {} that rank S needs", p.score,
                                 kRankNames[static_cast<int>(p.rank)], p.thresholdS));
    }
}

}  // namespace

void CheckAutoplays(const Content& content, const std::vector<PlayedVariant>& variants,
                    std::map<std::int32_t, nlohmann::ordered_json>& summaries, Findings& findings) {
    // Declared before the game so that it is destroyed after it, keeping the folder in place while
    // the game exists.
    const ScratchFolder scratch;
    std::unique_ptr<VelmoraSim::SessionGame> game;
    try {
        game = std::make_unique<VelmoraSim::SessionGame>(scratch.path, content.resources.Root());
        game->CreateSession();
    } catch (const std::exception& error) {
        findings.Add(content.FileOf(kStagesPath), kPlace, fmt::format("the game does not start: {}", error.what()));
        // Without a game nothing can be played, so one finding stands for all variants and the
        // summaries stay untouched.
        return;
    }
    for (const auto& variant : variants) {
        auto& summary = summaries[variant.id];
        try {
            const auto perfect = Play(*game, variant.id, 0.0f, 1);
            // Stored before the check, so the summary shows the numbers even when the play is
            // reported.
            summary["perfect"] = perfect.Json();
            CheckPerfect(perfect, variant.chartFile, findings);
            if (!variant.normal) {
                continue;
            }
            auto sloppy = nlohmann::ordered_json::array();
            // Each seed gives a different spread of touches; each game over is reported with its
            // seed so that the play can be repeated.
            for (const auto seed : kSloppySeeds) {
                const auto played = Play(*game, variant.id, kSloppySeconds, seed);
                sloppy.push_back(played.Json());
                if (played.gameOver) {
                    findings.Add(
                        variant.chartFile, kPlace,
                        fmt::format("a sloppy autoplay (±{:.0f} ms, seed {}) ends in a game over after {:.1f} s",
                                    kSloppySeconds * 1000.0f, seed, played.seconds));
                }
            }
            summary["sloppy"] = std::move(sloppy);
        } catch (const std::exception& error) {
            // A chart that does not load is reported where it is read.
            if (!findings.HasProblemsIn(variant.chartFile)) {
                findings.Add(variant.chartFile, kPlace, fmt::format("the play does not start: {}", error.what()));
            }
        }
    }
}

}  // namespace Content::Check
