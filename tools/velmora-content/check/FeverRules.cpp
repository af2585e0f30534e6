/*
 * Compares a variant's fever beats with the notes of its chart and reports mismatches against the
 * variant's master record, not the chart. Note counting works in seconds, as the rules do, while
 * the border checks work in beats. A variant without a fever is judged only on whether its chance
 * is empty.
 */
#include "FeverRules.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace Content::Check {
namespace {

// The rules put the fever line at this many chart lines a beat, whatever the chart's grid.
constexpr int kFeverLinesPerBeat = 4;

// In single precision this can differ in the last bit from ChartView::SecondsPerBeat, which
// divides 60 by the tempo. A note exactly on a border beat could then fall on the other side, so
// the two are not interchangeable here.
float SecondsPerBeat(const ChartView& chart) {
    return 1.0f / (chart.bpm / 60.0f);
}

}  // namespace

// The begin counts and the end does not. At 120 BPM a chance from beat 16 to 32 spans 8 s to 16 s.
// Note times include the chart's offset but the borders do not, so with an offset of 0.5 s the
// note on beat 15 (7.5 + 0.5 = 8 s) is in.
int FeverChanceNotes(const ChartView& chart, const Velmora::Data::MstMusicStageVariantData& variant) {
    const float s = SecondsPerBeat(chart);
    const float begin = s * static_cast<float>(variant.feverChanceBeginBeatNumber);
    const float end = s * static_cast<float>(variant.feverChanceEndBeatNumber);
    return static_cast<int>(std::count_if(chart.notes.begin(), chart.notes.end(),
                                          [&](const ChartNote& n) { return n.time >= begin && n.time < end; }));
}

void CheckFever(const ChartView& chart, const Velmora::Data::MstMusicStageVariantData& variant,
                const std::string& masterFile, const std::string& place, Findings& findings) {
    // Written as a negation so that a NaN tempo is turned away too; past this point front() and
    // the division by the tempo are valid.
    if (chart.notes.empty() || !(chart.bpm > 0.0f)) {
        return;
    }
    const int inChance = FeverChanceNotes(chart, variant);
    const auto chance =
        fmt::format("beats {} to {}", variant.feverChanceBeginBeatNumber, variant.feverChanceEndBeatNumber);
    if (!variant.isFeverExist) {
        // Beats 0 to 0 make an empty span, which holds no note and passes.
        if (inChance > 0) {
            findings.Add(masterFile, place,
                         fmt::format("has no fever, but its fever chance ({}) holds {} notes of {}: the fever is never "
                                     "triggered while the rank thresholds count it, so no play reaches S; set its "
                                     "fever beats to 0",
                                     chance, inChance, variant.scoreAssetPath));
        }
        return;
    }
    double firstBeat = chart.notes.front().beat;
    double lastBeat = 0.0;
    // Notes stand in file order, a head followed by its follow-ups, so the first and last entries
    // need not be the earliest and latest.
    for (const auto& note : chart.notes) {
        firstBeat = std::min(firstBeat, note.beat);
        lastBeat = std::max(lastBeat, note.beat);
    }
    if (inChance == 0) {
        findings.Add(masterFile, place + ".feverChanceBeginBeatNumber",
                     fmt::format("the fever chance ({}) holds no note of {}: the fever is triggered from the start",
                                 chance, variant.scoreAssetPath));
    }
    // A chance may open up to a bar before the first note, but no earlier.
    const bool early = variant.feverChanceBeginBeatNumber < firstBeat - 4.0;
    // With the first note on beat 16 the chance may begin on beat 12 but not 11. One finding
    // covers both ends, placed at the beginning when that is wrong.
    if (early || variant.feverChanceEndBeatNumber > lastBeat) {
        findings.Add(masterFile, place + (early ? ".feverChanceBeginBeatNumber" : ".feverChanceEndBeatNumber"),
                     fmt::format("the fever chance ({}) runs outside {} (beats {:g} to {:g})", chance,
                                 variant.scoreAssetPath, firstBeat, lastBeat));
    }
    // Equal beats pass: a chance that ends on beat 32 may hand over to a fever that begins on 32.
    if (variant.feverBeginBeatNumber < variant.feverChanceEndBeatNumber) {
        findings.Add(masterFile, place + ".feverBeginBeatNumber",
                     fmt::format("the fever begins on beat {}, before its chance ends on beat {}: notes judged before "
                                 "it is triggered miss the double points the rank thresholds count",
                                 variant.feverBeginBeatNumber, variant.feverChanceEndBeatNumber));
    }
    // The fever may run to the end of the last note's bar: a last note on beat 61 gives
    // ceil(15.25) * 4 = 64. It must still begin before that last note.
    const double lastBar = std::ceil(lastBeat / 4.0) * 4.0;
    if (variant.feverBeginBeatNumber >= lastBeat || variant.feverEndBeatNumber > lastBar) {
        findings.Add(
            masterFile, place + ".feverEndBeatNumber",
            fmt::format("the fever (beats {} to {}) runs outside {} (its last note is on beat {:g})",
                        variant.feverBeginBeatNumber, variant.feverEndBeatNumber, variant.scoreAssetPath, lastBeat));
    }
    if (chart.offsetSeconds != 0.0f) {
        findings.Add(masterFile, place,
                     fmt::format("{} has an offset of {:.3f} s, which the fever's times leave out: its chance and "
                                 "fever fall that far before the music's phrases",
                                 variant.scoreAssetPath, chart.offsetSeconds));
    }
    // Only the first such note is named, so a chart on another grid gives one finding instead of
    // one a note.
    const auto other = std::find_if(chart.notes.begin(), chart.notes.end(),
                                    [](const ChartNote& n) { return n.lpb != kFeverLinesPerBeat; });
    if (other != chart.notes.end()) {
        findings.Add(masterFile, place,
                     fmt::format("{} has notes on {} lines a beat ({}), but the fever line counts {} a beat",
                                 variant.scoreAssetPath, other->lpb, other->place, kFeverLinesPerBeat));
    }
}

}  // namespace Content::Check
