/*
 * Counts and times the notes of one chart and packs the figures for the report. MeasureChart first
 * sorts the groups by kind, then gathers all note times, takes the densities from them and finally
 * thins them to distinct moments for the streaks. That order matters, since the thinning drops
 * notes the densities must count.
 */
#include "ChartFigures.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace Content::Check {
namespace {

constexpr double kPeakWindowSeconds = 2.0;

double Round(double value, int digits) {
    const double scale = std::pow(10.0, digits);
    return std::round(value * scale) / scale;
}

// The longest run of distinct moments each at most `gap` seconds after the one before, in notes.
int LongestStreak(const std::vector<float>& times, double gap) {
    int best = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < times.size(); ++i) {
        if (i > 0 && times[i] - times[i - 1] > gap + 1e-4) {
            start = i;
        }
        best = std::max(best, static_cast<int>(i - start + 1));
    }
    return best;
}

}  // namespace

// Rounding happens only here, so code that compares the fields works with full precision.
nlohmann::ordered_json ChartFigures::Json() const {
    return {{"notes", notes},
            {"taps", taps},
            {"flicks", flicks},
            {"skills", skills},
            {"longNotes", longNotes},
            {"slides", slides},
            {"linkedLines", linkedLines},
            {"seconds", Round(seconds, 2)},
            {"notesPerSecond", Round(notesPerSecond, 2)},
            {"peakNotesPerSecond", Round(peakNotesPerSecond, 2)},
            {"longestSixteenthStreak", longestSixteenthStreak},
            {"longestEighthStreak", longestEighthStreak}};
}

ChartFigures MeasureChart(const ChartView& chart) {
    ChartFigures f;
    f.notes = static_cast<int>(chart.notes.size());
    // Written as a negation so that a NaN tempo is caught too. Only the note count is filled in
    // then.
    if (chart.notes.empty() || !(chart.bpm > 0.0f)) {
        return f;
    }
    for (const auto& group : chart.groups) {
        const auto& head = chart.Head(group);
        // A hold is classed by its length alone: a head with a direction does not make it a flick.
        if (group.notes.size() == 2) {
            ++f.longNotes;
        } else if (group.notes.size() > 2) {
            ++f.slides;
        } else if (head.direction != 0) {
            ++f.flicks;
        } else {
            ++f.taps;
        }
    }
    std::map<int, int> perLine;
    std::vector<float> times;
    for (const auto& note : chart.notes) {
        f.skills += note.attributes == 1 ? 1 : 0;
        ++perLine[note.line];
        times.push_back(note.time);
    }
    f.linkedLines =
        static_cast<int>(std::count_if(perLine.begin(), perLine.end(), [](const auto& l) { return l.second > 1; }));
    std::sort(times.begin(), times.end());
    f.seconds = times.back() - times.front();
    f.notesPerSecond = f.seconds > 0.0 ? f.notes / f.seconds : 0.0;
    std::size_t from = 0;
    std::size_t most = 0;
    for (std::size_t to = 0; to < times.size(); ++to) {
        // The window is half open: a note exactly 2 s after the first falls outside. Notes at the
        // same time count separately, so 10 notes in the window give 5 a second.
        while (times[to] - times[from] >= kPeakWindowSeconds) {
            ++from;
        }
        most = std::max(most, to - from + 1);
    }
    f.peakNotesPerSecond = static_cast<double>(most) / kPeakWindowSeconds;
    times.erase(std::unique(times.begin(), times.end(), [](float a, float b) { return std::abs(a - b) < 1e-4f; }),
                times.end());
    // At 120 bpm a beat is 0.5 s, so the gaps are 0.125 s and 0.25 s.
    const double beat = 60.0 / chart.bpm;
    f.longestSixteenthStreak = LongestStreak(times, beat / 4.0);
    f.longestEighthStreak = LongestStreak(times, beat / 2.0);
    return f;
}

}  // namespace Content::Check
