#pragma once

#include <cstdint>

#include "Content.h"
#include "Findings.h"

namespace Content::Check {

// The players whose careers are simulated: every touch spread evenly over ± this many
// seconds. The last is the new player the pacing is made for.
inline constexpr float kCareerAccuracies[] = {0.0f, 0.040f, 0.060f};
// A career ends when everything is unlocked, or after this many plays.
inline constexpr int kCareerPlays = 45;
// No player waits more clears than this for the next stage.
inline constexpr int kMostClearsPerStage = 4;
// The new player meets a new stage every 2 to 3 clears on average; outside this band the
// pacing is reported as too fast or too slow.
inline constexpr double kFewestMeanClearsPerStage = 1.5;
inline constexpr double kMostMeanClearsPerStage = 3.5;
// Every character variant is unlocked by this play.
inline constexpr int kMostPlaysForVariants = 30;

// Plays the careers of new players from a fresh save, through the game's own use cases and
// the simulator's autoplayer, and checks how stages (by stars) and character variants (by
// experience) unlock along them. Each play takes the newest owned stage's easiest difficulty
// not yet cleared (one that ended in a game over twice is given up), or else replays the
// owned difficulty of the lowest best rank; it is played with the character that has locked
// variants left and the least experience, in the newest variant the player owns of it. With
// --report, one "career" summary per player: the clear and play at which each stage and
// variant unlocked.
void CheckCareers(const Content& content, Findings& findings);

}  // namespace Content::Check
