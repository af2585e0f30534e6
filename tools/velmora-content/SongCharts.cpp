/*
 * Loads each chart a song names and compares it with the song's tempo, the first chart's offset
 * and the song's length. The first mismatch throws, so notes are returned only when all charts fit
 * and the accent chart was among them.
 */
#include "SongCharts.h"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>

#include "Platform/Services/ResourceFolder.h"

namespace Content {

ChartNotes LoadSongCharts(const Song& song, const Platform::ResourceFolder& resources) {
    ChartNotes accents;
    bool found = false;
    double offset = 0.0;
    for (std::size_t i = 0; i < song.charts.size(); ++i) {
        const auto& name = song.charts[i];
        const auto chart = LoadChartNotes(resources, name);
        if (std::abs(chart.bpm - song.bpm) > 1e-3) {
            throw std::runtime_error(fmt::format("chart {} runs at {} BPM, the song at {}", name, chart.bpm, song.bpm));
        }
        if (i == 0) {
            offset = chart.offsetSeconds;
        } else if (std::abs(chart.offsetSeconds - offset) > 1e-9) {
            throw std::runtime_error(fmt::format("chart {} has another offset than {}", name, song.charts[0]));
        }
        // Beat on which the last section ends, at four beats a bar. With firstBar -2 and 34 bars
        // it is 32 * 4 = 128, so a chart's last beat may be at most 124.
        const double songEnd = (song.firstBar + song.TotalBars()) * 4.0;
        if (chart.LastBeat() + 4.0 > songEnd) {
            throw std::runtime_error(fmt::format("chart {} ends on beat {}, the song on beat {}: add at least a bar",
                                                 name, chart.LastBeat(), songEnd));
        }
        if (name == song.accentChart) {
            accents = chart;
            found = true;
        }
    }
    if (!found) {
        throw std::runtime_error(fmt::format("\"accentChart\" {} is not among the song's charts", song.accentChart));
    }
    return accents;
}

}  // namespace Content
