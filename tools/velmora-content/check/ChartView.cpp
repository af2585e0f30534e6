/*
 * Flattens a parsed chart into one list of notes, each with its time, beat and place in the file,
 * and groups that refer to those notes by index. The lambda in MakeChartView does the work for
 * heads and follow-ups alike, so both get their time by the same formula.
 */
#include "ChartView.h"

#include <fmt/format.h>

namespace Content::Check {

std::string ChartView::Where(const ChartNote& note) const {
    return fmt::format("{} (beat {:g}, lane {})", note.place, note.beat, note.lane);
}

ChartView MakeChartView(const Velmora::Data::MusicDTO::EditData& data) {
    ChartView chart;
    chart.bpm = data.BPM;
    chart.lanes = data.maxBlock;
    // In single precision and in this order, as the chart translator computes it.
    const float secondsPerBeat = 60.0f / data.BPM;
    // The offset counts samples at 44100 a second: 22050 gives 0.5 s.
    chart.offsetSeconds = static_cast<float>(data.offset) / 44100.0f;
    auto add = [&](const Velmora::Data::MusicDTO::Note& record, std::string place, int group, int index) {
        ChartNote note;
        note.lpb = record.LPB;
        note.line = record.num;
        // At 120 BPM, LPB 4 and num 16 this is 0.5 / 4 * 16 = 2 s plus the offset, on beat 4. An
        // LPB of 0 or less would divide by zero or run backwards, so such a note gets time and
        // beat 0.
        note.time = record.LPB > 0 ? secondsPerBeat / static_cast<float>(record.LPB) * static_cast<float>(record.num) +
                                         chart.offsetSeconds
                                   : 0.0f;
        note.beat = record.LPB > 0 ? static_cast<double>(record.num) / record.LPB : 0.0;
        note.lane = record.block;
        note.direction = record.direction.value_or(0);
        note.attributes = record.attributes.value_or(0);
        note.group = group;
        note.indexInGroup = index;
        note.place = std::move(place);
        // Taken before the note is appended, so the size is the index the note is about to get.
        chart.groups[static_cast<std::size_t>(group)].notes.push_back(static_cast<int>(chart.notes.size()));
        chart.notes.push_back(std::move(note));
    };
    for (std::size_t i = 0; i < data.notes.size(); ++i) {
        const auto& head = data.notes[i];
        const int group = static_cast<int>(chart.groups.size());
        // The group must exist before add() writes into it.
        chart.groups.emplace_back();
        const auto place = fmt::format("notes[{}]", i);
        add(head, place, group, 0);
        if (head.type != 2) {
            continue;
        }
        if (!head.notes || head.notes->empty()) {
            chart.groups.back().emptyLongNote = true;
            continue;
        }
        for (std::size_t k = 0; k < head.notes->size(); ++k) {
            add((*head.notes)[k], fmt::format("{}.notes[{}]", place, k), group, static_cast<int>(k) + 1);
        }
    }
    return chart;
}

}  // namespace Content::Check
