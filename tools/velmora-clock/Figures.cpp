/*
 * Reduces the clock errors of one measured run to a JSON summary. Entry i of errors and entry i of
 * times belong to the same frame; errors are in seconds and become milliseconds here. Sums are
 * kept at full precision and rounded only on output.
 */
#include "Figures.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace VelmoraClock {

namespace {

// Tenths of a microsecond are plenty, and keep the lines readable.
double Ms(double ms) {
    return std::round(ms * 1e4) / 1e4;
}

}  // namespace

nlohmann::ordered_json Figures(const ClockCase& c, const Measurement& m) {
    // The percentile, the means and the calls to back() below all need at least one error.
    if (m.errors.empty()) {
        throw std::runtime_error("no frame heard any music");
    }
    std::vector<double> absolute;
    absolute.reserve(m.errors.size());
    double sum = 0.0;
    double signedSum = 0.0;
    for (const double e : m.errors) {
        absolute.push_back(std::abs(e) * 1000.0);
        sum += std::abs(e) * 1000.0;
        signedSum += e * 1000.0;
    }
    std::sort(absolute.begin(), absolute.end());
    // With 150 errors this takes index 148 of the sorted list; the cap keeps the index inside the
    // list.
    const double p99 =
        absolute[std::min(absolute.size() - 1, static_cast<std::size_t>(0.99 * static_cast<double>(absolute.size())))];
    double endSum = 0.0;
    int endCount = 0;
    for (std::size_t i = 0; i < m.errors.size(); ++i) {
        // The last frame always meets this test, so endCount is at least 1 when it divides.
        if (m.times[i] >= m.times.back() - 1.0) {
            endSum += m.errors[i] * 1000.0;
            ++endCount;
        }
    }
    auto starts = nlohmann::ordered_json::array();
    double worstStart = 0.0;
    for (const double start : m.starts) {
        double worst = 0.0;
        for (std::size_t i = 0; i < m.errors.size(); ++i) {
            // A start with no measured frame in its second reports 0.
            if (m.times[i] >= start && m.times[i] < start + 1.0) {
                worst = std::max(worst, std::abs(m.errors[i]) * 1000.0);
            }
        }
        starts.push_back(Ms(worst));
        worstStart = std::max(worstStart, worst);
    }
    const auto count = static_cast<double>(m.errors.size());
    // The first start is the initial play, so the pauses reported are those that were resumed, not
    // the number the case asked for.
    return nlohmann::ordered_json{
        {"case", c.name},
        {"seconds", c.seconds},
        {"pauses", static_cast<int>(m.starts.size()) - 1},
        {"ppm", c.ppm},
        {"steering", c.steering},
        {"bufferFrames", c.buffer},
        {"latencyMs", Ms(c.LatencyMs())},
        {"reportedLatencyMs", Ms(c.ReportedLatencyMs())},
        {"tapOffsetMs", c.tapOffsetMs},
        {"jitterMs", c.jitterMs},
        {"burst", c.burst},
        {"frames", m.frames},
        {"measuredFrames", m.errors.size()},
        {"meanErrorMs", Ms(sum / count)},
        {"meanSignedErrorMs", Ms(signedSum / count)},
        {"p99ErrorMs", Ms(p99)},
        {"maxErrorMs", Ms(absolute.back())},
        {"driftAtEndMs", Ms(endSum / endCount)},
        {"startErrorsMs", starts},
        {"maxStartErrorMs", Ms(worstStart)},
    };
}

}  // namespace VelmoraClock
