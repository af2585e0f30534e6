#pragma once

namespace Velmora::Presentation {

// The input layer as the play's sequencer sees it.
class IInputPresenter {
public:
    virtual ~IInputPresenter() = default;
    // Lets go of every held long note and slide (the play pauses).
    virtual void ReleaseAllTouches() = 0;
};

}  // namespace Velmora::Presentation
