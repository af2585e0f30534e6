#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

namespace Velmora::Presentation {

// What the taps of one calibration run say about the player's timing.
struct TapOffsetEstimate {
    double offsetSeconds = 0.0;  // the median error of the kept taps; positive: the player taps late
    double spreadSeconds = 0.0;  // the kept taps' standard deviation around that median
    std::size_t used = 0;
    std::size_t dropped = 0;
    // The tap offset preference in its unit (1/60 s), rounded to a tenth and kept within the
    // range the preferences screen allows.
    float TapTiming() const;
};

// The median error of the taps, after dropping taps further than 3 median absolute deviations
// from the first median: a few wild taps (a missed beat, a double tap) move it nowhere. Nothing
// when fewer than `minimumUsed` taps remain.
std::optional<TapOffsetEstimate> EstimateTapOffset(std::span<const double> errors, std::size_t minimumUsed = 8);

// One run of the calibration: a click every `interval` seconds from `start`, `beats` of them; a
// tap is matched with the click nearest to it, and one further than half an interval from every
// click is not counted. Times are the frame loop's clock, in seconds.
class TapCalibrationSession {
public:
    static constexpr int DefaultBeats = 20;
    static constexpr double DefaultInterval = 0.5;  // 120 beats a minute

    TapCalibrationSession(double start, int beats = DefaultBeats, double interval = DefaultInterval);

    // The time of click `beat` (0-based).
    double BeatTime(int beat) const { return start_ + interval_ * beat; }
    int Beats() const { return beats_; }
    // Clicks due at `now` that have not been played: the caller plays one and calls ClickPlayed.
    bool ClickDue(double now) const { return nextClick_ < beats_ && now >= BeatTime(nextClick_); }
    // The click was heard from `at` (which may lag the beat by up to a frame); the taps of that
    // beat are measured against it.
    void ClickPlayed(double at);
    int ClicksPlayed() const { return nextClick_; }

    void Tap(double time);
    // Half an interval after the last click, when its late taps are in.
    bool IsFinished(double now) const { return now >= BeatTime(beats_ - 1) + interval_ * 0.5; }
    const std::vector<double>& Errors() const { return errors_; }
    std::optional<TapOffsetEstimate> Estimate() const { return EstimateTapOffset(errors_); }

private:
    double start_;
    int beats_;
    double interval_;
    int nextClick_ = 0;
    std::vector<double> clickTimes_;
    std::vector<double> errors_;
};

}  // namespace Velmora::Presentation
