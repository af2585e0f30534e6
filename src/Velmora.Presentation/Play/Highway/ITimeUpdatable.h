#pragma once

namespace Velmora::Presentation {

// A per-frame controller of the note highway, moved by the music time rather than the frame's.
class ITimeUpdatable {
public:
    virtual ~ITimeUpdatable() = default;
    virtual void Update(float time) = 0;
};

}  // namespace Velmora::Presentation
