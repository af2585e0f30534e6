#pragma once

#include <nlohmann/json.hpp>

#include "ChartView.h"

namespace Content::Check {

// How much a chart asks of a player: its notes by kind, how long it runs, its density overall
// and at its densest two seconds, and its longest streaks (runs of notes each at most a
// sixteenth note, or an eighth note, after the one before).
struct ChartFigures {
    int notes = 0;  // heads and follow-ups: what the combo counts
    int taps = 0, flicks = 0, skills = 0, longNotes = 0, slides = 0, linkedLines = 0;
    double seconds = 0.0;  // first note to last
    double notesPerSecond = 0.0;
    double peakNotesPerSecond = 0.0;  // the densest two seconds
    int longestSixteenthStreak = 0;
    int longestEighthStreak = 0;

    nlohmann::ordered_json Json() const;
};

ChartFigures MeasureChart(const ChartView& chart);

}  // namespace Content::Check
