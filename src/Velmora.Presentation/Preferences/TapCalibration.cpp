/*
 * Turns taps against a click track into one timing offset. A session records when clicks were
 * heard and stores each tap's signed error to its nearest click; the estimate drops outliers and
 * takes the median of the rest, which TapTiming converts to the preference's unit.
 */
#include "Velmora.Presentation/Preferences/TapCalibration.h"

#include <algorithm>
#include <cmath>

namespace Velmora::Presentation {

namespace {

// Takes a copy because it sorts. The list must not be empty: the even case reads the element
// before the middle.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) * 0.5;
}

}  // namespace

float TapOffsetEstimate::TapTiming() const {
    // 0.033 s is 1.98 units, which becomes 2.0; 0.6 s would be 36 and is held at 30.
    const double units = std::round(offsetSeconds * 60.0 * 10.0) / 10.0;
    return static_cast<float>(std::clamp(units, -30.0, 30.0));
}

std::optional<TapOffsetEstimate> EstimateTapOffset(std::span<const double> errors, std::size_t minimumUsed) {
    if (errors.empty()) return std::nullopt;
    const std::vector<double> all(errors.begin(), errors.end());
    const double center = Median(all);
    std::vector<double> deviations;
    deviations.reserve(all.size());
    for (double e : all) deviations.push_back(std::abs(e - center));
    // Errors 0.02, 0.03, 0.03, 0.04 and 0.20 have median 0.03 and median deviation 0.01, so the
    // limit is about 0.03 and 0.20 is dropped.
    const double mad = Median(deviations);
    // A little slack, so that taps a rounding step away from an all-equal run are not outliers.
    const double limit = 3.0 * mad + 1e-9;

    std::vector<double> kept;
    for (double e : all) {
        if (std::abs(e - center) <= limit) kept.push_back(e);
    }
    if (kept.size() < std::max<std::size_t>(minimumUsed, 1)) return std::nullopt;

    TapOffsetEstimate estimate;
    estimate.offsetSeconds = Median(kept);
    double sum = 0.0;
    for (double e : kept) sum += (e - estimate.offsetSeconds) * (e - estimate.offsetSeconds);
    estimate.spreadSeconds = std::sqrt(sum / static_cast<double>(kept.size()));
    estimate.used = kept.size();
    estimate.dropped = all.size() - kept.size();
    return estimate;
}

TapCalibrationSession::TapCalibrationSession(double start, int beats, double interval)
    : start_(start), beats_(std::max(1, beats)), interval_(interval) {}

void TapCalibrationSession::ClickPlayed(double at) {
    if (nextClick_ >= beats_) return;
    clickTimes_.push_back(at);
    ++nextClick_;
}

void TapCalibrationSession::Tap(double time) {
    // Against the clicks as they were heard, and the ones still due at their planned times.
    double nearest = 0.0;
    // Starting at half an interval rejects stray taps. With clicks at 10.5 and 11.0, a tap at
    // 10.62 gives +0.12, not -0.38.
    double best = interval_ * 0.5;
    bool found = false;
    for (int beat = 0; beat < beats_; ++beat) {
        const double click = beat < static_cast<int>(clickTimes_.size()) ? clickTimes_[beat] : BeatTime(beat);
        const double error = time - click;
        if (std::abs(error) <= best) {
            best = std::abs(error);
            nearest = error;
            found = true;
        }
    }
    if (found) errors_.push_back(nearest);
}

}  // namespace Velmora::Presentation
