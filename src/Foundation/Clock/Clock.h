#pragma once

#include <chrono>

namespace Foundation {

// Seconds on a monotonic axis. The frame loop reads all its times from one clock so tests
// can replace it, and the music clock runs on that same clock: input stamps and music time then
// share one axis.
class IClock {
public:
    virtual ~IClock() = default;
    virtual double Now() const = 0;
};

// Seconds since it was made; safe to read from any thread.
class SteadyClock final : public IClock {
public:
    double Now() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

// Time that moves only when told: headless runs and tests (one thread).
class FixedStepClock final : public IClock {
public:
    double Now() const override { return now_; }
    void Advance(double seconds) { now_ += seconds; }
    void Set(double seconds) { now_ = seconds; }

private:
    double now_ = 0.0;
};

}  // namespace Foundation
