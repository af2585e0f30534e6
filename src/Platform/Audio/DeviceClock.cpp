#include "Platform/Audio/DeviceClock.h"

#include <algorithm>
#include <limits>

namespace Platform {

namespace {

constexpr double kBucket = 0.1;         // seconds of deliveries of which the earliest is kept
constexpr double kRateWindow = 10.0;    // seconds of those the rate is fitted to
constexpr double kRateAfter = 1.0;      // seconds they must span before their rate counts
constexpr double kWindow = 2.0;         // seconds of those the line lies on, at most
constexpr double kShortWindow = 0.25;   // at least, and while the rate is not fitted: a card 100 ppm
                                        // off the nominal rate tilts it by 25 µs at most
constexpr double kMaxRateError = 0.02;  // a sound card is ±100 ppm; more is a bad fit, not the card
constexpr double kBackToBack = 0.25;    // of a buffer's length: closer callbacks are one delivery

}  // namespace

DeviceClock::DeviceClock(int sampleRate)
    : nominalSecondsPerFrame_(1.0 / std::max(sampleRate, 1)),
      secondsPerFrame_(nominalSecondsPerFrame_),
      fittedSecondsPerFrame_(nominalSecondsPerFrame_),
      fallbackSecondsPerFrame_(nominalSecondsPerFrame_) {}

void DeviceClock::Restart() {
    earliest_.Clear();
    rateSpan_ = 0.0;
    fallbackSecondsPerFrame_ = secondsPerFrame_;  // the card's rate has not changed
}

void DeviceClock::Add(double arrival, std::int64_t playhead, int frames, std::int64_t latencyFrames) {
    if (frames <= 0) {
        return;
    }
    if (earliest_.Count() > 0) {
        const double sincePrevious = arrival - lastArrival_;
        const double previousLength = lastFrames_ * nominalSecondsPerFrame_;
        lastArrival_ = arrival;
        lastFrames_ = frames;
        if (sincePrevious < kBackToBack * previousLength) {
            return;  // rendered ahead of need within a delivery: not a witness of the device's pace
        }
        const double late = arrival - TimeOf(static_cast<double>(playhead));
        if (late > static_cast<double>(std::max<std::int64_t>(latencyFrames, frames)) * nominalSecondsPerFrame_) {
            Restart();
        } else if (playhead <= lastPlayhead_) {
            Restart();  // the backend's account of its latency changed by more than a buffer
        }
    }
    lastArrival_ = arrival;
    lastFrames_ = frames;
    lastPlayhead_ = playhead;
    const Point point{arrival, playhead};
    if (earliest_.Count() == 0 || arrival - bucketStart_ >= kBucket) {
        earliest_.Push(point);
        earliest_.DropBefore(arrival - kRateWindow);
        bucketStart_ = arrival;
        FitRate();
    } else {
        Point& held = earliest_.Back();
        if (point.time - held.time < static_cast<double>(point.frame - held.frame) * nominalSecondsPerFrame_) {
            held = point;
        }
    }
    Refit();
}

void DeviceClock::FitRate() {
    // The open tenth is left out: with fewer deliveries yet, its earliest is later than a whole
    // tenth's, and would tilt the line.
    const int n = earliest_.Count() - 1;
    const double span = n >= 3 ? earliest_[n - 1].time - earliest_[0].time : 0.0;
    if (span < kRateAfter) {
        rateSpan_ = 0.0;
        return;
    }
    // Relative to the newest point, so that hours of stream lose no precision.
    const Point& newest = earliest_[n - 1];
    double meanX = 0.0;
    double meanY = 0.0;
    for (int i = 0; i < n; ++i) {
        meanX += static_cast<double>(earliest_[i].frame - newest.frame);
        meanY += earliest_[i].time - newest.time;
    }
    meanX /= n;
    meanY /= n;
    double sxx = 0.0;
    double sxy = 0.0;
    for (int i = 0; i < n; ++i) {
        const double x = static_cast<double>(earliest_[i].frame - newest.frame) - meanX;
        sxx += x * x;
        sxy += x * (earliest_[i].time - newest.time - meanY);
    }
    fittedSecondsPerFrame_ = std::clamp(sxy / sxx, nominalSecondsPerFrame_ * (1.0 - kMaxRateError),
                                        nominalSecondsPerFrame_ * (1.0 + kMaxRateError));
    rateSpan_ = span;
}

void DeviceClock::Refit() {
    const bool fitted = rateSpan_ > 0.0;
    const double secondsPerFrame = fitted ? fittedSecondsPerFrame_ : fallbackSecondsPerFrame_;
    // The less sure the rate, the shorter the stretch the line is laid on, so that a rate a
    // little off tilts it little.
    const double window = fitted ? std::clamp(rateSpan_ / 4.0, kShortWindow, kWindow) : kShortWindow;
    const Point& newest = earliest_[earliest_.Count() - 1];
    double earliest = std::numeric_limits<double>::infinity();
    for (int i = earliest_.Count() - 1; i >= 0 && earliest_[i].time >= newest.time - window; --i) {
        const double x = static_cast<double>(earliest_[i].frame - newest.frame);
        earliest = std::min(earliest, earliest_[i].time - newest.time - x * secondsPerFrame);
    }
    originFrame_ = static_cast<double>(newest.frame);
    originTime_ = newest.time + earliest;
    secondsPerFrame_ = secondsPerFrame;
}

}  // namespace Platform
