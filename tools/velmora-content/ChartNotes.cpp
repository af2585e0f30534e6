/*
 * Reads a chart's JSON into notes placed in beats. LoadChartNotes turns each note's line number
 * into a beat through BeatOf, stretches long notes to their furthest follow-up, and sorts by
 * start. LastBeat then gives the point the music has to outlast.
 */
#include "ChartNotes.h"

#include "Platform/Services/JsonText.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <stdexcept>

#include "Platform/Services/ResourceFolder.h"

namespace Content {

// Looks at all notes because they are sorted by start, and an early long note can end after a
// later one. No notes gives 0.
double ChartNotes::LastBeat() const {
    double last = 0.0;
    for (const auto& note : notes) {
        last = std::max(last, note.endBeat);
    }
    return last;
}

namespace {

double BeatOf(const nlohmann::json& note) {
    const int lpb = note.value("LPB", 0);
    if (lpb <= 0) {
        throw std::runtime_error("a note has no positive \"LPB\"");
    }
    // With num 6 and LPB 4 the note lies on beat 1.5; the cast keeps the fraction.
    return static_cast<double>(note.value("num", 0)) / lpb;
}

}  // namespace

ChartNotes LoadChartNotes(const Platform::ResourceFolder& resources, const std::string& name) {
    const std::string path = "Scores/" + name;
    try {
        const auto j = Platform::ParseJsonText(resources.ReadText(path));
        ChartNotes chart;
        chart.bpm = j.at("BPM").get<double>();
        // The offset counts samples at 44100 Hz, whatever rate the song is rendered at: 22050 is
        // 0.5 s.
        chart.offsetSeconds = j.value("offset", 0) / 44100.0;
        chart.lanes = j.at("maxBlock").get<int>();
        for (const auto& item : j.at("notes")) {
            ChartNote note;
            note.beat = BeatOf(item);
            note.lane = item.value("block", 0);
            note.endBeat = note.beat;
            if (item.value("type", 0) == 2 && item.contains("notes") && item["notes"].is_array()) {
                for (const auto& follow : item["notes"]) {
                    note.endBeat = std::max(note.endBeat, BeatOf(follow));
                }
            }
            chart.notes.push_back(note);
        }
        // Stable, so notes on the same beat keep their order in the chart.
        std::stable_sort(chart.notes.begin(), chart.notes.end(),
                         [](const ChartNote& a, const ChartNote& b) { return a.beat < b.beat; });
        return chart;
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(fmt::format("chart {}: {}", path, e.what()));
    } catch (const std::runtime_error& e) {
        // Messages that start with "not found" pass unchanged; others gain the chart's path.
        if (std::string(e.what()).rfind("not found", 0) == 0) {
            throw;
        }
        throw std::runtime_error(fmt::format("chart {}: {}", path, e.what()));
    }
}

}  // namespace Content
