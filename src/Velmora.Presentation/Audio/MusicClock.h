#pragma once

#include <functional>
#include <optional>

#include "Foundation/Clock/Clock.h"

namespace Velmora::Presentation {

// How the clock's real-time term follows what the device has played. A sound card's clock runs
// up to about ±100 ppm off the system clock, 18 ms over a three-minute song; the term is
// steered towards the device's position by changing its rate by at most `maxSlew`, in
// proportion to the error over `timeConstant` seconds, so it never jumps and never runs back.
struct MusicClockSteering {
    bool enabled = true;
    double timeConstant = 0.2;
    double maxSlew = 0.05;
};

// Where the music is, in seconds of the music, for the play's clock. The device reports its
// position only once a callback (5.3 ms at 256 frames), so between anchors the clock runs on the
// frame loop's clock, the one input is stamped with: a press and the music are then compared on
// one time axis, with no conversion between epochs.
//
// It lives beside MusicManager in the presentation's audio library, not in the platform's
// audio: the platform only reports what a player has played, and how the game turns that into
// a clock is the game's. It sees the device through a function, so it needs no mixer and no
// chart (MusicManager maps it onto the chart's axis: lead-in and tap offset).
//
// Modes:
//   before the first start, and after Hold() (paused, or a new song): the device's position;
//   after Start() (play, resume): the device's position until the first new sample is heard,
//     then anchored on it;
//   anchored (after that, or Anchor()): anchor + real time since the anchor, steered once a frame;
//   after RunFree() (the music has ended): on from where it was, on real time alone.
//
// Start, a worked example (256-frame callbacks, 10.67 ms of latency, 60 fps frames):
//   Play at real time 10.000 s with the player at 0. The next callback, at 10.004 s, renders the
//   song's first frames, and they are heard 10.67 ms later, at 10.0147 s. Until then the clock
//   reads the player: 0, the music has not begun.
//   Frame 1, 10.0167 s: the player reads 0.0020 s, so the first new sample has been heard and the
//   clock anchors there (music 0.0020 s at 10.0167 s) and runs on real time from it. An anchor
//   at the call would have read 14.7 ms ahead of the sound and taken half a second to steer back.
//   A resume does the same from where the music paused. (A pause shorter than the latency is
//   still being heard at the resume, so that anchor comes at once and steering closes the gap.)
//
// Steering, a worked example (60 fps frames, timeConstant 0.2 s, maxSlew 0.05):
//   Anchored at real time 10.000 s with the device at 0, the device reads 12 ms behind the
//   anchored clock from then on (as after an underrun of 12 ms).
//   Frame 1, 10.0167 s: the clock reads 0.0167 s (rate 1 since the anchor), the device 0.0047 s:
//     error −12 ms; −0.012 / 0.2 = −0.06, clamped to −0.05: the steered rate is 0.95.
//   Frames 2 and 3 run at 0.95: the gap closes by 0.05 × 16.7 ms = 0.83 ms a frame, to 11.17
//     and 10.33 ms; below 10 ms (maxSlew × timeConstant) the clamp lets go.
//   From then the rate is 1 + error / 0.2 (frame 4: 9.5 ms, rate 0.9525), and the gap shrinks
//     by a twelfth a frame: 4.74 ms at 0.2 s, under 1 ms at 0.5 s, 0.07 ms at 1 s.
//   The rate stays within 0.95 … 1.05, so the clock never jumps and never runs back: a device
//   that stops or jumps back only slows it to 0.95. A device 1000 ppm fast settles with the
//   clock 0.2 ms behind it, the error that holds the rate at 1.001.
//   Stall rule: a steered rate is trusted for 0.1 s past the last Update. Had no frame come for
//   2 s after frame 1, the clock would run 0.1 s at 0.95 and 1.9 s at 1 (1.995 s, not 1.9 s).
// The tests replay both examples.
class MusicClock {
public:
    // `realTime` must outlive the clock; `heardSeconds` is the music's position as the device
    // plays it (the music player's playback time).
    MusicClock(const Foundation::IClock& realTime, MusicClockSteering steering, std::function<double()> heardSeconds);

    // The music's position now, seconds.
    double Seconds() const;
    // The music's position at `realTime` of the real-time clock, on the present anchor and rate
    // (a moment since the last Update, such as an input event's stamp). Before an anchor the
    // device's position is all there is, so that is the answer.
    double SecondsAt(double realTime) const;
    // The moment of the real-time clock at which SecondsAt reads `musicSeconds`, on the present
    // anchor and rate: when something timed on the music (a simulated player's press) is to
    // happen. None before an anchor, while the device's position stands for the clock.
    std::optional<double> RealTimeAt(double musicSeconds) const;

    // The music starts or resumes now: the device's position until its first new sample is
    // heard (checked by Update), then anchored there.
    void Start();
    // The music is at the device's position now, and runs on real time from here.
    void Anchor();
    // Reads the device's position until the next anchor.
    void Hold();
    // Goes on from the present reading on real time alone, never steered again.
    void RunFree();
    // Once a frame while the music runs: anchors a start once it is heard, and steers the rate
    // towards the device's position.
    void Update();

    // The rate of the real-time term since the last Update (1 unsteered).
    double SteeredRate() const { return rate_; }

private:
    enum class Mode { Device, Starting, Anchored, Free };

    // Every anchor is set here: at real time `realTime` the music is at `musicSeconds`.
    void SetAnchor(double musicSeconds, double realTime);
    // Real time since the anchor, as steered.
    double Term(double now) const;

    const Foundation::IClock& realTime_;
    std::function<double()> heardSeconds_;
    MusicClockSteering steering_;
    Mode mode_ = Mode::Device;
    double startedAt_ = 0.0;  // the device's position at Start()
    double anchorTime_ = 0.0;
    double anchorMusic_ = 0.0;
    // The steered term: its value at `termAt_` and its rate since then.
    double term_ = 0.0;
    double termAt_ = 0.0;
    double rate_ = 1.0;
};

}  // namespace Velmora::Presentation
