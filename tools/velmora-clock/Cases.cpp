/*
 * Builds the fixed list of simulated playback cases, each a set of ClockCase values with a line of
 * description. An entry names only the fields it changes and leaves the others at ClockCase's
 * defaults, so a changed default alters many cases at once. The two helpers with a buffer argument
 * keep the 256- and 512-frame variants of a case alike in everything else.
 */
#include "Cases.h"

namespace VelmoraClock {

namespace {

// The name is stored inside the ClockCase, so that Figures can print it without the NamedCase
// around it.
NamedCase Make(std::string name, std::string what, ClockCase c) {
    c.name = std::move(name);
    return NamedCase{std::move(c), std::move(what)};
}

// A one-minute chart paused three times, ten seconds each.
ClockCase MinuteWithThreePauses(int buffer) {
    // Measure counts pauseAt afresh from each resume, so the pauses fall at 15, 30 and 45 s of
    // music.
    return ClockCase{.seconds = 60.0, .pauses = 3, .pauseAt = 15.0, .buffer = buffer};
}

// Everything at once over three minutes: a drifting card behind a bursty, late audio server,
// and three pauses. An audio server's quantum of 1024 frames is four 256-frame callbacks or
// two of 512.
ClockCase Everything(int buffer, double ppm) {
    // The division gives bursts of 4 for 256 and 2 for 512. The buffer must not exceed 1024, as a
    // burst of zero would make CallbackSchedule divide by zero.
    return ClockCase{
        .pauses = 3, .pauseAt = 45.0, .buffer = buffer, .ppm = ppm, .jitterMs = 1.0, .burst = 1024 / buffer};
}

}  // namespace

const std::vector<NamedCase>& Cases() {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const std::vector<NamedCase> cases = {
        Make("song-256", "3-minute track, paused 10 s at 60 s, 256-frame callbacks heard two buffers later", {}),
        Make("song-512", "the same with 512-frame callbacks", {.buffer = 512}),
        Make("fast-100ppm-256", "the device's sample clock 100 ppm fast", {.ppm = 100.0}),
        Make("slow-100ppm-256", "100 ppm slow", {.ppm = -100.0}),
        Make("fast-100ppm-512", "100 ppm fast, 512-frame callbacks", {.buffer = 512, .ppm = 100.0}),
        Make("slow-100ppm-512", "100 ppm slow, 512-frame callbacks", {.buffer = 512, .ppm = -100.0}),
        Make("jitter-1ms-256", "every callback up to 1 ms late", {.jitterMs = 1.0}),
        Make("jitter-1ms-512", "up to 1 ms late, 512-frame callbacks", {.buffer = 512, .jitterMs = 1.0}),
        Make("jitter-5ms-256", "up to 5 ms late (a loaded machine)", {.jitterMs = 5.0}),
        Make("bursts-256", "an audio server asking for four callbacks at once every 21 ms", {.burst = 4}),
        Make("bursts-512", "two 512-frame callbacks at once every 21 ms", {.buffer = 512, .burst = 2}),
        Make("minute-3-pauses-256", "1-minute track paused three times, 10 s each", MinuteWithThreePauses(256)),
        Make("minute-3-pauses-512", "the same with 512-frame callbacks", MinuteWithThreePauses(512)),
        Make("quick-pauses-256", "1-minute track paused for half a second every 5 s",
             {.seconds = 60.0, .pauses = 11, .pauseAt = 5.0, .pauseFor = 0.5}),
        Make("wrong-latency-256",
             "heard two buffers late, one reported (what SDL knows): the clock is 5.3 ms early, the tap "
             "offset's to calibrate",
             {.reportedLatencyMs = 1000.0 * 256 / kRate}),
        Make("calibrated-latency-256", "the same with a tap offset of 5.33 ms",
             {.reportedLatencyMs = 1000.0 * 256 / kRate, .tapOffsetMs = 1000.0 * 256 / kRate}),
        Make("everything-256", "100 ppm slow, 1 ms jitter, four-callback bursts, three pauses",
             Everything(256, -100.0)),
        Make("everything-512", "100 ppm fast, 1 ms jitter, two-callback bursts, three pauses", Everything(512, 100.0)),
    };
    return cases;
}

}  // namespace VelmoraClock
