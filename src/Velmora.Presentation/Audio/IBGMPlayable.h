#pragma once

#include <string>

#include "Velmora.Presentation/Audio/CueNames.h"

namespace Velmora::Presentation {

// Background music of the menus and the music preview of the music select screen.
class IBGMPlayable {
public:
    virtual ~IBGMPlayable() = default;
    virtual void PlaySystemBGMIfNeed() = 0;
    virtual void PlayBGMIfNeed(BGMCue cue) = 0;
    virtual void StopBGM() = 0;
    virtual void PlayPreview(const std::string& cueName) = 0;
    virtual void StopPreview() = 0;
};

}  // namespace Velmora::Presentation
