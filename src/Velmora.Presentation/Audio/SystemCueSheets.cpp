/*
 * Loads each sheet under its own name, so the cue sheet name and the asset name are the same
 * string.
 */
#include "Velmora.Presentation/Audio/SystemCueSheets.h"

#include "Velmora.Presentation/Audio/CueNames.h"

namespace Velmora::Presentation {

void LoadSystemCueSheets(Platform::AudioEngine& engine) {
    for (const char* sheet : {kSystemCueSheet, kPlayingSECueSheet, kBGMCueSheet, kJingleCueSheet, kPreviewCueSheet}) {
        engine.LoadCueSheet(sheet, sheet);
    }
}

}  // namespace Velmora::Presentation
