#pragma once

#include "Velmora.Domain/Score/NoteResult.h"
#include "Velmora.Presentation/Audio/LongNoteEffectTaskDisposable.h"

namespace Velmora::Presentation {

class IPlayingSEPlayable;
class NoteGroupView;

// The held-note sound and glow of one long note or slide, from the first note that starts the
// hold until it is let go: the sound's share is kept, the glow asked of the group's view.
class HeldNoteEffect {
public:
    explicit HeldNoteEffect(IPlayingSEPlayable* sounds) : sounds_(sounds) {}

    // The perfect glow for a Perfect, the great one for anything else.
    void Start(NoteGroupView* view, NoteResult result);
    // Safe to call when nothing runs.
    void Release(NoteGroupView* view);
    bool Running() const { return running_; }

private:
    IPlayingSEPlayable* sounds_;
    LongNoteEffectTaskDisposable playingSeTask_;
    bool running_ = false;
};

}  // namespace Velmora::Presentation
