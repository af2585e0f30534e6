#pragma once

#include "UIKit/StackedContextController.h"
#include "Velmora.Presentation/Audio/CueNames.h"

namespace Velmora::Presentation {

// Menu and system sound effects; the back key's tap (UIKit::StackedContextController) is its PlayTap.
class ISEPlayable : public UIKit::ITapSoundPlayable {
public:
    virtual ~ISEPlayable() = default;
    virtual void PlayStart() = 0;
    void PlayTap() override = 0;
    virtual void PlaySE(SystemCue cue) = 0;
    // The play's tap sound at the player's tap volume, for the preferences screen.
    virtual void PreviewTap() = 0;
};

}  // namespace Velmora::Presentation
