#pragma once

#include <string>

#include "ChartView.h"
#include "Findings.h"
#include "Velmora.Domain/Score/PlayerScoreWindowSettings.h"

namespace Content::Check {

// A hand on the play field: how many lanes of its half it can press at one moment. The score
// runner treats each half (lanes 0-2, 3-5) as one hand (a held slide lives while any lane of
// its half is held), and a press judges one note only, so every note that must be pressed at
// one moment in a half needs a finger of that hand: a thumb and a finger, or two fingers.
inline constexpr int kFingersPerHand = 2;
// The lanes 0 … kLanesPerHalf − 1 are the left half.
inline constexpr int kLanesPerHalf = 3;

// The notes of a chart that no player can hit, as the score runner judges them:
// - two notes of one lane so close that their Perfect windows overlap, so no press can be
//   Perfect on the one and clear of the other;
// - a note of a lane inside a long note or slide that holds that lane;
// - a flick that nothing judges (Left, Right or no direction the rules know) and a hold that
//   begins with a flick (a press judges no flick note);
// - more presses at one moment in one half than a hand can make;
// - a note whose window opens in the 2-second lead-in, and follow-up notes before the note
//   they follow;
// - notes on another grid than the rest of the chart (linked notes compare line numbers only).
void CheckPlayable(const ChartView& chart, const std::string& file, const Velmora::PlayerScoreWindowSettings& windows,
                   Findings& findings);

// The last note's window must close before the music ends (heard two seconds late, after the
// lead-in).
void CheckFitsMusic(const ChartView& chart, const std::string& file, const Velmora::PlayerScoreWindowSettings& windows,
                    double musicSeconds, const std::string& musicFile, Findings& findings);

// The chart's last moment that judges anything (the last note's exact time).
float LastNoteTime(const ChartView& chart);

}  // namespace Content::Check
