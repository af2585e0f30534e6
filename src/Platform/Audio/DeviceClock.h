#pragma once

#include <array>
#include <cstdint>

namespace Platform {

// When the listener hears each frame of the output stream, on the backend's clock: a line
// fitted to the device callbacks. One callback's arrival is a poor witness: the scheduler runs
// callbacks late by a varying amount, and an audio server that takes several buffers at a time
// calls back that many times in a row. So:
//   - callbacks that come back to back (within a quarter of a buffer) are one delivery, dated by
//     its first callback: the server wanted all of it then, and the rest follows at the device's
//     pace;
//   - the earliest delivery of each tenth of a second is kept for ten seconds: of a dozen or so
//     callbacks the earliest is hardly late;
//   - the line's rate is a least-squares fit to those (a sound card's rate is steady, so ten
//     seconds of them neither shake nor tilt with late callbacks); until they span a second, the
//     previous rate (at first the nominal one); never 2 % off nominal;
//   - lateness only ever delays a callback, so the line is laid on the earliest delivery of the
//     last two seconds, below all the others (through the middle of them it would be biased by
//     the mean lateness); while the rate is young, on a shorter stretch (a quarter of the time
//     the rate spans, a quarter of a second at least), so that a rate a little off tilts it little;
//   - a callback later than the latency it reports means the device ran dry and what follows is
//     heard later than the old line says, so the fit starts again from it.
// A backend that knows the true queue for each callback (playhead exact at its arrival) fits
// exactly whatever its timing.
// Audio thread only: fixed storage, no allocation, no waiting.
class DeviceClock {
public:
    explicit DeviceClock(int sampleRate);

    // A callback that began at `arrival` (seconds, the backend's clock) when, as the backend
    // reports, the listener was at stream frame `playhead`; it renders `frames` frames, the
    // first of them `latencyFrames` after the playhead. A callback of no frames tells nothing.
    void Add(double arrival, std::int64_t playhead, int frames, std::int64_t latencyFrames);

    // The stream frame heard at `time`, and the moment `frame` is heard, on the fitted line.
    double FrameAt(double time) const { return originFrame_ + (time - originTime_) / secondsPerFrame_; }
    double TimeOf(double frame) const { return originTime_ + (frame - originFrame_) * secondsPerFrame_; }
    // The device's frames per second of the backend's clock.
    double FramesPerSecond() const { return 1.0 / secondsPerFrame_; }

private:
    struct Point {
        double time = 0.0;
        std::int64_t frame = 0;
    };
    // The newest `N` points at most, oldest first.
    template <int N>
    class Points {
    public:
        int Count() const { return count_; }
        const Point& operator[](int i) const { return points_[static_cast<std::size_t>((first_ + i) % N)]; }
        Point& Back() { return points_[static_cast<std::size_t>((first_ + count_ - 1) % N)]; }
        void Push(const Point& point) {
            if (count_ == N) {
                PopFront();
            }
            points_[static_cast<std::size_t>((first_ + count_) % N)] = point;
            ++count_;
        }
        // Keeps the newest point whatever its age.
        void DropBefore(double time) {
            while (count_ > 1 && (*this)[0].time < time) {
                PopFront();
            }
        }
        void Clear() { first_ = count_ = 0; }

    private:
        void PopFront() {
            first_ = (first_ + 1) % N;
            --count_;
        }
        std::array<Point, N> points_{};
        int first_ = 0;
        int count_ = 0;
    };

    void Restart();
    void Refit();
    void FitRate();

    double nominalSecondsPerFrame_;
    Points<128> earliest_;  // the earliest delivery of each tenth of a second, oldest first
    double bucketStart_ = 0.0;
    double lastArrival_ = 0.0;
    int lastFrames_ = 0;
    std::int64_t lastPlayhead_ = 0;
    // The line: frame `originFrame_` is heard at `originTime_`.
    double originTime_ = 0.0;
    double originFrame_ = 0.0;
    double secondsPerFrame_;
    double fittedSecondsPerFrame_;
    double rateSpan_ = 0.0;           // seconds the fitted rate spans; 0: not fitted
    double fallbackSecondsPerFrame_;  // until it is
};

}  // namespace Platform
