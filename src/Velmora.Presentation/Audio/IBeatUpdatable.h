#pragma once

namespace Velmora::Presentation {

// Told every frame where in the beat the music is: 0 on the beat, 1 halfway between beats.
class IBeatUpdatable {
public:
    virtual ~IBeatUpdatable() = default;
    virtual void BeatUpdate(float value) = 0;
};

}  // namespace Velmora::Presentation
