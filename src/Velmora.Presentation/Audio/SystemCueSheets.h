#pragma once

#include "Platform/Audio/AudioEngine.h"

namespace Velmora::Presentation {

// Loads the cue sheets that live for the whole run: "System", "PlayingSE", "BGM", "Jingle" and
// "Preview". Each stage's music is loaded by the music manager when a play is set up.
void LoadSystemCueSheets(Platform::AudioEngine& engine);

}  // namespace Velmora::Presentation
