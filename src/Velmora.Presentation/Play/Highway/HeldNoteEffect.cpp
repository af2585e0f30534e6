/*
 * Pairs the held note's sound with its view's glow; either side may be null.
 */
#include "Velmora.Presentation/Play/Highway/HeldNoteEffect.h"

#include "Velmora.Presentation/Audio/IPlayingSEPlayable.h"
#include "Velmora.Presentation/Play/Highway/NoteGroupView.h"

namespace Velmora::Presentation {

void HeldNoteEffect::Start(NoteGroupView* view, NoteResult result) {
    if (sounds_ != nullptr) playingSeTask_ = sounds_->PlayLongPress();
    running_ = true;
    if (view != nullptr) view->PlayBeginLongPress(result == NoteResult::Perfect);
}

void HeldNoteEffect::Release(NoteGroupView* view) {
    // Not guarded by running_, because LongNoteBehaviour calls this again on every update after it
    // has finished.
    playingSeTask_.Dispose();
    running_ = false;
    if (view != nullptr) view->PlayEndLongPress();
}

}  // namespace Velmora::Presentation
