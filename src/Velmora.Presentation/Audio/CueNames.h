#pragma once

namespace Velmora::Presentation {

// The cues of the fixed cue sheets, numbered as in their files under resources/Audio.
enum class SystemCue { Tap = 0, Start = 1, Unlock = 2, CountUp = 3, GetStar = 4, VozorIziz = 5, FullCombo = 6 };
enum class PlayingSECue { Flick = 0, FeverEnter = 1, Great = 2, Long = 3, Perfect = 4, Tap = 5 };
enum class BGMCue { Title = 0, Prologue = 1 };
enum class JingleCue { GameClear = 0 };

inline constexpr const char* kSystemCueSheet = "System";
inline constexpr const char* kPlayingSECueSheet = "PlayingSE";
inline constexpr const char* kBGMCueSheet = "BGM";
inline constexpr const char* kJingleCueSheet = "Jingle";
inline constexpr const char* kPreviewCueSheet = "Preview";
inline constexpr const char* kPlayingMusicCueSheet = "PlayingMusic";

}  // namespace Velmora::Presentation
