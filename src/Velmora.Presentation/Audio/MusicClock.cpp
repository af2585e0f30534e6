#include "Velmora.Presentation/Audio/MusicClock.h"

#include <algorithm>
#include <utility>

namespace Velmora::Presentation {

namespace {

// A steered rate holds until the next frame's Update; after a long stall it is not trusted
// further than this.
constexpr double kSteeredFor = 0.1;

}  // namespace

MusicClock::MusicClock(const Foundation::IClock& realTime, MusicClockSteering steering,
                       std::function<double()> heardSeconds)
    : realTime_(realTime), heardSeconds_(std::move(heardSeconds)), steering_(steering) {}

double MusicClock::Term(double now) const {
    if (!steering_.enabled) {
        return now - anchorTime_;
    }
    const double elapsed = now - termAt_;
    const double steered = std::min(elapsed, kSteeredFor);
    return term_ + steered * rate_ + (elapsed - steered);
}

double MusicClock::Seconds() const {
    return SecondsAt(realTime_.Now());
}

double MusicClock::SecondsAt(double realTime) const {
    if (mode_ == Mode::Device || mode_ == Mode::Starting) {
        return heardSeconds_();
    }
    return anchorMusic_ + Term(realTime);
}

std::optional<double> MusicClock::RealTimeAt(double musicSeconds) const {
    if (mode_ == Mode::Device || mode_ == Mode::Starting) {
        return std::nullopt;
    }
    const double term = musicSeconds - anchorMusic_;
    if (!steering_.enabled) {
        return anchorTime_ + term;
    }
    // Term() backwards: the steered rate for up to kSteeredFor past termAt_, real time after.
    const double steered = term - term_;
    if (steered <= kSteeredFor * rate_) {
        return termAt_ + steered / rate_;
    }
    return termAt_ + kSteeredFor + (steered - kSteeredFor * rate_);
}

void MusicClock::SetAnchor(double musicSeconds, double realTime) {
    anchorTime_ = realTime;
    anchorMusic_ = musicSeconds;
    term_ = 0.0;
    termAt_ = realTime;
    rate_ = 1.0;
}

void MusicClock::Start() {
    startedAt_ = heardSeconds_();
    rate_ = 1.0;
    mode_ = Mode::Starting;
}

void MusicClock::Anchor() {
    SetAnchor(heardSeconds_(), realTime_.Now());
    mode_ = Mode::Anchored;
}

void MusicClock::Hold() {
    mode_ = Mode::Device;
}

void MusicClock::RunFree() {
    const double now = realTime_.Now();
    if (mode_ == Mode::Device || mode_ == Mode::Starting) {
        SetAnchor(heardSeconds_(), now);
    }
    term_ = Term(now);
    termAt_ = now;
    rate_ = 1.0;
    mode_ = Mode::Free;
}

void MusicClock::Update() {
    if (mode_ == Mode::Starting) {
        // Anchored on the first sample heard, the clock starts where the sound does: no gap
        // for the steering to close.
        const double heard = heardSeconds_();
        if (heard > startedAt_) {
            SetAnchor(heard, realTime_.Now());
            mode_ = Mode::Anchored;
        }
        return;
    }
    if (mode_ != Mode::Anchored || !steering_.enabled) {
        return;
    }
    const double now = realTime_.Now();
    term_ = Term(now);
    termAt_ = now;
    const double error = heardSeconds_() - (anchorMusic_ + term_);
    rate_ = 1.0 + std::clamp(error / steering_.timeConstant, -steering_.maxSlew, steering_.maxSlew);
}

}  // namespace Velmora::Presentation
