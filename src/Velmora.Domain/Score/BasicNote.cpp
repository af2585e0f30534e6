/*
 * Fixes a note's judging span once, at construction, from its exact time.
 */
#include "Velmora.Domain/Score/BasicNote.h"

namespace Velmora {

BasicNote::BasicNote(float exactTime_, const PlayerScoreWindow& window)
    : exactTime(exactTime_), startTime(exactTime_ - window.BadTime), endTime(exactTime_ + window.BadTime) {}

}  // namespace Velmora
