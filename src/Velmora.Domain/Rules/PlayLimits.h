#pragma once

#include <cstdint>
#include <limits>

#include "Velmora.Domain/GameConst.h"
#include "Velmora.Domain/Rules/ComboFormula.h"
#include "Velmora.Domain/Rules/ScoreFormula.h"

namespace Velmora {

// The largest numbers the play rules are given. The readers of outside data refuse anything
// beyond them (charts and master data), which keeps every sum and product of the rules inside
// 32 bits: the static_asserts below redo the worst case.
struct PlayLimits {
    // Notes of one chart, heads and follow-up notes together.
    static constexpr std::int32_t MaxNotes = 100'000;
    // No note of a chart lies further from the start of the music, either way.
    static constexpr float MaxChartSeconds = 3600.0f;
    // A Perfect is worth its points times 1 … this.
    static constexpr std::int32_t MaxPerfectBonus = 10;
    // Life a skill note gives back; more than a whole life would mean nothing.
    static constexpr std::int32_t MaxHpRecovery = GameConst::PlayerStartHitPoint;
    // Fever beats; the fever line is four times the beat.
    static constexpr std::int32_t MaxBeatNumber = 1'000'000;
};

namespace PlayLimitsCheck {
constexpr std::int64_t kIntMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kPerfect = ScoreFormula::ResultToScore(NoteResult::Perfect);
// The combo step multiplies before it divides.
static_assert(kPerfect * PlayLimits::MaxPerfectBonus * 13 <= kIntMax);
// A play's score: every note a Perfect at the highest combo rate, doubled by the fever.
constexpr std::int64_t kMostPerNote =
    ComboFormula::ComboScore(1'000, static_cast<int>(kPerfect* PlayLimits::MaxPerfectBonus)) * 2;
static_assert(kMostPerNote * PlayLimits::MaxNotes <= kIntMax);
// The rank thresholds go up to three times an all-Perfect play without the bonus.
static_assert(ComboFormula::ComboScore(1'000, static_cast<int>(kPerfect)) * 2 * PlayLimits::MaxNotes * 3 <= kIntMax);
static_assert(std::int64_t{PlayLimits::MaxBeatNumber} * 4 <= kIntMax);
static_assert(std::int64_t{PlayLimits::MaxNotes} * GameConst::FeverRequiredPerfectPercentage <= kIntMax);
}  // namespace PlayLimitsCheck

}  // namespace Velmora
