/*
 * Tests whether a chart can be played by hand and whether it ends before its music does.
 * CheckPlayable turns away an empty chart and then runs independent passes over the notes and
 * groups: record values, lead-in, flicks, lane spacing, holds and fingers per hand. CheckFitsMusic
 * stands apart because it needs a track, and it copes with an empty chart itself. The passes share
 * no state beyond the findings they add to, and notes are referred to by index into the chart,
 * which stays unchanged.
 */
#include "ChartRules.h"

#include <algorithm>
#include <map>
#include <set>

#include <fmt/format.h>

#include "Velmora.Domain/GameConst.h"

namespace Content::Check {
namespace {

using Velmora::PlayerScoreWindowSettings;

// Chart directions: 0 none, 1 up, 2 left, 3 right.
constexpr int kLeft = 2;
// Also the highest valid direction, which CheckRecords uses as its upper bound.
constexpr int kRight = 3;

const char* HalfName(int lane) {
    return lane < kLanesPerHalf ? "the left half (lanes 0-2)" : "the right half (lanes 3-5)";
}

int HalfOf(int lane) {
    return lane < kLanesPerHalf ? 0 : 1;
}

// The judgeable span the translator gives the note: flick notes take the flick window.
float SpanBadTime(const ChartNote& note, const PlayerScoreWindowSettings& windows) {
    return note.direction != 0 ? windows.FlickNoteWindow.BadTime : windows.SingleNoteWindow.BadTime;
}

// Sorts indices instead of notes, since the groups refer to notes by index. Notes at the same time
// keep their chart order.
std::vector<int> ByTime(const ChartView& chart) {
    std::vector<int> order(chart.notes.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = static_cast<int>(i);
    }
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return chart.notes[a].time < chart.notes[b].time; });
    return order;
}

// Needs at least one note, because the most common grid is read straight from the maximum;
// CheckPlayable sees to that.
void CheckRecords(const ChartView& chart, const std::string& file, Findings& findings) {
    std::map<int, int> grids;
    for (const auto& note : chart.notes) {
        ++grids[note.lpb];
    }
    // The grid used by the most notes; on a tie the smaller value, as the map is in ascending
    // order and the first maximum is returned.
    const int usual = std::max_element(grids.begin(), grids.end(), [](const auto& a, const auto& b) {
                          return a.second < b.second;
                      })->first;
    bool gridReported = false;
    for (const auto& note : chart.notes) {
        if (note.direction < 0 || note.direction > kRight) {
            findings.Add(file, chart.Where(note),
                         fmt::format("direction {} is none of 0 (none), 1 (Up), 2 (Left), 3 (Right)", note.direction));
        }
        if (note.attributes < 0 || note.attributes > 2) {
            findings.Add(file, chart.Where(note),
                         fmt::format("attributes {} is none of 0 (none), 1 (Skill), 2 (Drop)", note.attributes));
        }
        // Reported once per chart, at the first note that differs, so a chart of mixed grids does
        // not flood the findings.
        if (note.lpb != usual && !gridReported) {
            gridReported = true;
            findings.Add(file, chart.Where(note),
                         fmt::format("on a grid of {} lines per beat in a chart on {}: the game links notes by line "
                                     "number alone, whatever their grid",
                                     note.lpb, usual));
        }
        if (note.indexInGroup > 0) {
            // Compares each follow-up with its direct predecessor in the group. Equal times are
            // reported too, since a segment of a hold needs some length.
            const auto& before = chart.notes[chart.groups[note.group].notes[note.indexInGroup - 1]];
            if (note.time <= before.time) {
                findings.Add(file, chart.Where(note),
                             fmt::format("comes at or before the note it follows, {}", chart.Where(before)));
            }
        }
    }
    for (const auto& group : chart.groups) {
        if (group.emptyLongNote) {
            findings.Add(file, chart.Where(chart.Head(group)),
                         "a long note (type 2) without follow-up notes: the game plays it as a single note");
        }
    }
}

void CheckLeadIn(const ChartView& chart, const std::string& file, const PlayerScoreWindowSettings& windows,
                 Findings& findings) {
    for (const auto& note : chart.notes) {
        // If the window is 0.1 s, a note at 0.06 s opens at -0.04 s and is reported, while one at
        // 0.1 s or later is fine.
        const float opens = note.time - SpanBadTime(note, windows);
        if (opens < 0.0f) {
            findings.Add(file, chart.Where(note),
                         fmt::format("its window opens at {:.3f} s, inside the {:g}-second lead-in (chart time 0 is "
                                     "where the lead-in ends)",
                                     opens, -Velmora::GameConst::CueSheetDefaultOffset));
        }
    }
}

void CheckFlicks(const ChartView& chart, const std::string& file, Findings& findings) {
    for (const auto& note : chart.notes) {
        const auto& group = chart.groups[note.group];
        const bool held = group.notes.size() > 1;
        if (held && note.indexInGroup == 0 && note.direction != 0) {
            findings.Add(file, chart.Where(note),
                         "a long note or slide that begins with a flick: a press judges no flick note, so the hold "
                         "cannot begin");
            // One finding is enough for such a head; without this a Left or Right one would be
            // reported again below.
            continue;
        }
        // The notes between head and end of a slide are exempt from the direction test. Single
        // notes and the ends of holds are not.
        const bool wayPoint = held && note.indexInGroup > 0 && !chart.IsEnd(note);
        if (!wayPoint && (note.direction == kLeft || note.direction == kRight)) {
            findings.Add(file, chart.Where(note),
                         fmt::format("a {} flick that nothing judges: a flick judges only Up notes and a press no "
                                     "flick note, so it is always a Miss",
                                     note.direction == kLeft ? "Left" : "Right"));
        }
    }
}

// Going through the notes in time order makes the last one seen in a lane the nearest before the
// current one, so one comparison per note is enough. If Perfect is ±50 ms, a gap of 90 ms is
// reported and one of 110 ms is not. Two notes at the same time in one lane have a gap of 0 and
// are reported as well.
void CheckLaneSpacing(const ChartView& chart, const std::string& file, const PlayerScoreWindowSettings& windows,
                      Findings& findings) {
    const float perfect = windows.SingleNoteWindow.PerfectTime;
    std::map<int, int> lastInLane;
    for (const int index : ByTime(chart)) {
        const auto& note = chart.notes[index];
        const auto found = lastInLane.find(note.lane);
        if (found != lastInLane.end()) {
            const auto& before = chart.notes[found->second];
            const float gap = note.time - before.time;
            if (gap < 2.0f * perfect) {
                findings.Add(file, chart.Where(note),
                             fmt::format("only {:.0f} ms after {} in the same lane: their Perfect windows (±{:.0f} ms) "
                                         "overlap, so no press is Perfect on the one and clear of the other",
                                         gap * 1000.0f, chart.Where(before), perfect * 1000.0f));
            }
        }
        lastInLane[note.lane] = index;
    }
}

// Looks for notes of other groups that lie in a lane a hold occupies. For each segment both its
// lanes count as taken from start to end, bounds included: on a slide from lane 1 to lane 2
// between 1 s and 2 s, a tap in lane 2 at 1.5 s is reported.
void CheckHolds(const ChartView& chart, const std::string& file, Findings& findings) {
    std::set<int> reported;
    for (std::size_t g = 0; g < chart.groups.size(); ++g) {
        const auto& group = chart.groups[g];
        for (std::size_t i = 0; i + 1 < group.notes.size(); ++i) {
            const auto& from = chart.notes[group.notes[i]];
            const auto& to = chart.notes[group.notes[i + 1]];
            for (const auto& note : chart.notes) {
                const bool inLane = note.lane == from.lane || note.lane == to.lane;
                // The insert has to stay last: it is reached only for a real conflict, and it both
                // records the note and filters out one already reported for another segment or
                // hold.
                if (note.group == static_cast<int>(g) || !inLane || note.time < from.time || note.time > to.time ||
                    !reported.insert(chart.IndexOf(note)).second) {
                    continue;
                }
                findings.Add(file, chart.Where(note),
                             fmt::format("in lane {} while the {} {} holds it (beats {:g} to {:g})", note.lane,
                                         group.notes.size() == 2 ? "long note" : "slide", chart.Head(group).place,
                                         from.beat, to.beat));
            }
        }
    }
}

// The lane a hold's finger is on at time t, or -1 when the hold is not held then.
int HeldLane(const ChartView& chart, const ChartGroup& group, float t) {
    // The finger stays in the lane of the earlier note until the next note's time. With lanes 0,
    // 1, 4 at 1, 2 and 3 s, it is on lane 0 at 1.5 s, on 1 at 2 s and on 4 at 3 s. A group of one
    // note has no segment and gives -1.
    for (std::size_t i = 0; i + 1 < group.notes.size(); ++i) {
        const auto& from = chart.notes[group.notes[i]];
        const auto& to = chart.notes[group.notes[i + 1]];
        if (t >= from.time && t <= to.time) {
            return t < to.time ? from.lane : to.lane;
        }
    }
    return -1;
}

// For every press, adds up the fingers its half of the lanes needs at that moment: presses close
// to it in time, itself included, and holds begun earlier that are in the same half by then.
void CheckHands(const ChartView& chart, const std::string& file, const PlayerScoreWindowSettings& windows,
                Findings& findings) {
    const float together = windows.SingleNoteWindow.PerfectTime;
    std::vector<int> presses;  // every note that a finger must come down on: singles and heads
    for (const auto& group : chart.groups) {
        presses.push_back(group.notes.front());
    }
    std::stable_sort(presses.begin(), presses.end(),
                     [&](int a, int b) { return chart.notes[a].time < chart.notes[b].time; });
    // Holds the presses already covered by a finding, so one crowded moment is reported once and
    // not for each of its notes.
    std::set<int> reported;
    for (const int index : presses) {
        const auto& note = chart.notes[index];
        if (reported.count(index) != 0) {
            continue;
        }
        std::vector<int> atOnce;
        for (const int other : presses) {
            const auto& candidate = chart.notes[other];
            // The window reaches both ways from the press. If it is 50 ms, presses at 0.96, 1.00
            // and 1.04 s count as two around the first but as three around the second.
            if (HalfOf(candidate.lane) == HalfOf(note.lane) && std::abs(candidate.time - note.time) <= together) {
                atOnce.push_back(other);
            }
        }
        int holding = 0;
        for (const auto& group : chart.groups) {
            const auto& head = chart.Head(group);
            // A hold whose head falls inside the window is already among the presses, so counting
            // it here would count the finger twice. This also keeps a note from counting its own
            // hold.
            if (group.notes.size() < 2 || head.time >= note.time - together) {
                continue;
            }
            // The lane is taken at the time of the press, so a slide that has crossed over burdens
            // the half it is in now.
            const int lane = HeldLane(chart, group, note.time);
            holding += lane >= 0 && HalfOf(lane) == HalfOf(note.lane) ? 1 : 0;
        }
        const int fingers = static_cast<int>(atOnce.size()) + holding;
        if (fingers <= kFingersPerHand) {
            continue;
        }
        reported.insert(atOnce.begin(), atOnce.end());
        findings.Add(file, chart.Where(note),
                     fmt::format("{} fingers at once in {} ({} to press, {} holding): a hand has {}", fingers,
                                 HalfName(note.lane), atOnce.size(), holding, kFingersPerHand));
    }
}

}  // namespace

void CheckPlayable(const ChartView& chart, const std::string& file, const PlayerScoreWindowSettings& windows,
                   Findings& findings) {
    // Must come first: CheckRecords cannot work on an empty chart.
    if (chart.notes.empty()) {
        findings.Add(file, "notes", "the chart has no notes");
        return;
    }
    CheckRecords(chart, file, findings);
    CheckLeadIn(chart, file, windows, findings);
    CheckFlicks(chart, file, findings);
    CheckLaneSpacing(chart, file, windows, findings);
    CheckHolds(chart, file, findings);
    CheckHands(chart, file, windows, findings);
}

// Starts from 0, so an empty chart gives 0. It scans all notes and does not depend on their order.
float LastNoteTime(const ChartView& chart) {
    float last = 0.0f;
    for (const auto& note : chart.notes) {
        last = std::max(last, note.time);
    }
    return last;
}

// Finds the note whose window closes last, counted from the start of the music, so the lead-in is
// added to the chart time. If the lead-in is 3 s and the window 0.1 s, a note at 100 s closes at
// 103.1 s, too late for a track of 103 s.
void CheckFitsMusic(const ChartView& chart, const std::string& file, const PlayerScoreWindowSettings& windows,
                    double musicSeconds, const std::string& musicFile, Findings& findings) {
    const ChartNote* last = nullptr;
    double closes = 0.0;
    for (const auto& note : chart.notes) {
        // The closing time depends on the kind of note, so the latest note is not necessarily the
        // last to close; hence all are compared.
        const float bad = chart.IsEnd(note) && note.direction == 0 ? windows.LongNoteWindow.BadTime
                                                                   : windows.SingleNoteWindow.BadTime;
        const double heard = -Velmora::GameConst::CueSheetDefaultOffset + note.time + bad;
        if (heard > closes) {
            closes = heard;
            last = &note;
        }
    }
    // No note is set when the chart is empty. Closing exactly at the end of the music is already
    // reported.
    if (last != nullptr && closes >= musicSeconds) {
        findings.Add(file, chart.Where(*last),
                     fmt::format("its window closes {:.2f} s into the music, which ends at {:.2f} s ({})", closes,
                                 musicSeconds, musicFile));
    }
}

}  // namespace Content::Check
