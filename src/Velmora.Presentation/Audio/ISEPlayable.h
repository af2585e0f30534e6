#pragma once

#include "Velmora.Presentation/Audio/CueNames.h"

namespace Velmora::Presentation {

// Menu and system sound effects.
class ISEPlayable {
public:
    virtual ~ISEPlayable() = default;
    virtual void PlayStart() = 0;
    virtual void PlayTap() = 0;
    virtual void PlaySE(SystemCue cue) = 0;
    // The play's tap sound at the player's tap volume, for the preferences screen.
    virtual void PreviewTap() = 0;
};

}  // namespace Velmora::Presentation
