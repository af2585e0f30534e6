#pragma once

#include <memory>

#include "Velmora.Presentation/Play/Highway/NoteViewController.h"

namespace Velmora::Presentation {

class IScoreViewTransform;

// Makes the note controllers of one play; the lane markers are read when each is made.
class NoteViewControllerFactory {
public:
    NoteViewControllerFactory(const IScoreViewTransform& scoreViewTransform, NoteMotion motion)
        : scoreViewTransform_(scoreViewTransform), motion_(motion) {}

    std::unique_ptr<NoteViewController> Create(const INoteViewModel& noteViewModel) const;
    float TransitionTime() const { return motion_.transitionTime; }
    const NoteMotion& Motion() const { return motion_; }

private:
    const IScoreViewTransform& scoreViewTransform_;
    NoteMotion motion_;
};

}  // namespace Velmora::Presentation
