/*
 * Walks the stage variants in master order, loads each chart file once and gathers findings, a
 * summary and the list of playable variants. Checks that depend on the chart alone run when it is
 * first loaded, the music check once per pair of chart and track, and the fever check for each
 * variant. The densities collected on the way are compared per stage after the loop, when all
 * difficulties are known.
 */
#include "ChartPass.h"

#include <optional>
#include <set>

#include <fmt/format.h>

#include "ChartFigures.h"
#include "ChartRules.h"
#include "FeverRules.h"
#include "Velmora.Data/Score/MusicScoreTranslator.h"
#include "Velmora.Data/Score/ScoreDataStore.h"

namespace Content::Check {
namespace {

constexpr const char* kDifficultyNames[] = {"Normal", "Wizard", "Ultimate"};

struct LoadedChart {
    std::optional<ChartView> view;  // none when the chart does not load
    ChartFigures figures;
};

}  // namespace

ChartPassResult CheckCharts(Content& content, const std::map<std::string, Music>& music, Findings& findings) {
    ChartPassResult result;
    if (!content.stages) {
        return result;
    }
    // The windows the game plays with: it ships the defaults (the game settings installer).
    const Velmora::PlayerScoreWindowSettings windows;
    const Velmora::Data::ScoreDataStore store(content.resources);
    const Velmora::Data::MusicScoreTranslator translator(windows);
    const auto masterFile = content.FileOf(kStagesPath);
    // Keyed by score path. A failed load stays here as an entry without a view, so later variants
    // naming the same file are skipped without a second finding.
    std::map<std::string, LoadedChart> charts;
    std::set<std::pair<std::string, std::string>> fitted;
    // Per stage, by difficulty: the variant's record and its density.
    std::map<std::int32_t, std::map<int, std::pair<std::string, double>>> ladders;

    const auto& variants = content.stages->MusicStageVariants;
    for (std::size_t k = 0; k < variants.size(); ++k) {
        const auto& v = *variants[k];
        const auto place = fmt::format("MusicStageVariants[{}] (id {})", k, v.id);
        const auto file = content.FileOf("Scores/" + v.scoreAssetPath);
        auto [entry, fresh] = charts.try_emplace(v.scoreAssetPath);
        auto& chart = entry->second;
        if (fresh) {
            try {
                const auto data = store.Get(v.scoreAssetPath);
                // The return value is dropped; an exception thrown here becomes a finding, just
                // like one from the store.
                translator.Translate(data);
                chart.view = MakeChartView(data);
                CheckPlayable(*chart.view, file, windows, findings);
                chart.figures = MeasureChart(*chart.view);
            } catch (const std::exception& error) {
                findings.Add(file, "", fmt::format("does not load: {}", error.what()));
            }
        }
        if (!chart.view) {
            continue;
        }
        // The pair is recorded only once the track is found. A chart shared by two tracks is
        // checked against both.
        if (const auto track = music.find(v.audioAssetPath);
            track != music.end() && fitted.emplace(v.scoreAssetPath, v.audioAssetPath).second) {
            CheckFitsMusic(*chart.view, file, windows, track->second.seconds, track->second.file, findings);
        }
        CheckFever(*chart.view, v, masterFile, place, findings);

        const int difficulty = static_cast<int>(v.difficulty);
        // A second variant with the same stage and difficulty replaces the first one's entry.
        ladders[v.mstMusicStageId][difficulty] = {place, chart.figures.notesPerSecond};
        nlohmann::ordered_json summary{
            {"report", "chart"},
            {"file", file},
            {"stage", v.mstMusicStageId},
            {"variant", v.id},
            {"difficulty", difficulty >= 0 && difficulty <= 2 ? kDifficultyNames[difficulty] : "?"},
            {"level", v.difficultyLevel},
            {"bpm", chart.view->bpm}};
        // Kept in a named variable because items() refers to the object it is called on, which has
        // to live through the loop.
        const auto figures = chart.figures.Json();
        for (const auto& [key, value] : figures.items()) {
            summary[key] = value;
        }
        summary["feverChanceNotes"] = v.isFeverExist ? FeverChanceNotes(*chart.view, v) : 0;
        result.summaries[v.id] = std::move(summary);
        // The summaries map iterates by id, so this list carries the master order.
        result.order.push_back(v.id);
        result.playable.push_back({v.id, file, v.difficulty == Velmora::GameDifficulty::Normal});
    }
    for (const auto& [stage, ladder] : ladders) {
        // The inner map is sorted by difficulty, so neighbours are compared even when a level
        // between them is absent. Densities 2.1, 3.4, 3.0 give one finding, on the third; equal
        // densities are reported as well.
        for (auto it = ladder.begin(); it != ladder.end() && std::next(it) != ladder.end(); ++it) {
            const auto& [place, density] = std::next(it)->second;
            if (density <= it->second.second) {
                findings.Add(masterFile, place,
                             fmt::format("its chart has {:.2f} notes a second, no more than the easier difficulty's "
                                         "{:.2f}",
                                         density, it->second.second));
            }
        }
    }
    return result;
}

}  // namespace Content::Check
