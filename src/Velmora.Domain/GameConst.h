#pragma once

#include <cstdint>

#include "Velmora.Domain/Score/NoteResult.h"

namespace Velmora {

struct GameConst {
    static constexpr std::int32_t UserId = 1;
    // The music clock starts this many seconds before the chart's time axis.
    static constexpr float CueSheetDefaultOffset = -2.0f;
    static constexpr float MinNotesSpeed = 1.0f;
    static constexpr float MaxNotesSpeed = 11.0f;
    static constexpr float DefaultNotesSpeedLevel = 5.0f;
    static constexpr std::int32_t FeverRequiredPerfectPercentage = 60;
    // Life at the start of a play, and the most life a play can have.
    static constexpr std::int32_t PlayerStartHitPoint = 100;
    static constexpr std::int32_t HitPointDamageWhenMiss = 10;
    static constexpr std::int32_t SampleMusicStageIdGreatherThan = 10000;
    // The best judgement that still costs life.
    static constexpr NoteResult DamageThresholdResult = NoteResult::Bad;
};

}  // namespace Velmora
