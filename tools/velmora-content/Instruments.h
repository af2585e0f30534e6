#pragma once

#include <cstdint>
#include <vector>

#include "Dsp.h"

// The band. Each call renders one note into a bus starting at `frame`; `length` is how long
// the note is held, in frames (instruments with a natural decay ignore it). `seed` makes each
// hit's noise its own yet the same on every run.
namespace Content {

void Kick(Bus& bus, std::int64_t frame, double velocity);
void Snare(Bus& bus, std::int64_t frame, double velocity, std::uint64_t seed);
void Clap(Bus& bus, std::int64_t frame, double velocity, std::uint64_t seed);
void Hat(Bus& bus, std::int64_t frame, double velocity, bool open, double pan, std::uint64_t seed);
void Crash(Bus& bus, std::int64_t frame, double velocity, std::uint64_t seed);
// A dry wooden click, pitched: the gears of a clock.
void Tick(Bus& bus, std::int64_t frame, double velocity, double pan);

void Bass(Bus& bus, std::int64_t frame, std::int64_t length, double midi, double velocity);
void Pad(Bus& bus, std::int64_t frame, std::int64_t length, const std::vector<double>& midis, double brightness);
void Lead(Bus& bus, std::int64_t frame, std::int64_t length, double midi, double velocity);
// A soft, breathy voice for counter-melodies.
void Flute(Bus& bus, std::int64_t frame, std::int64_t length, double midi, double velocity, double pan);
// FM bell: the starlight sparkle of arpeggios.
void Bell(Bus& bus, std::int64_t frame, double midi, double velocity, double pan);
// Short plucked tone for the notes a player plays, and a held hum under long notes.
void Pluck(Bus& bus, std::int64_t frame, double midi, double velocity, double pan);
void Hum(Bus& bus, std::int64_t frame, std::int64_t length, double midi, double velocity, double pan);

}  // namespace Content
