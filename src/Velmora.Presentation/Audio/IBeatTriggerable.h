#pragma once

namespace Velmora::Presentation {

// Told once on every beat of the music.
class IBeatTriggerable {
public:
    virtual ~IBeatTriggerable() = default;
    virtual void BeatTriggered() = 0;
};

}  // namespace Velmora::Presentation
