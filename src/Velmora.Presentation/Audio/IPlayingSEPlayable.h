#pragma once

#include "Velmora.Presentation/Audio/LongNoteEffectTaskDisposable.h"

namespace Velmora::Presentation {

// The sound effects of a play.
class IPlayingSEPlayable {
public:
    virtual ~IPlayingSEPlayable() = default;
    virtual void PlayTap() = 0;
    virtual void PlayPerfect() = 0;
    virtual void PlayGreat() = 0;
    virtual void PlayGood() = 0;
    virtual void PlayBad() = 0;
    virtual void PlayFlick() = 0;
    virtual void PlayFeverEnter() = 0;
    virtual void PlayBeginLongPress() = 0;
    virtual void PlayEndLongPress() = 0;
    // Keep the handle while the note is held; the sound is shared by every held note.
    [[nodiscard]] virtual LongNoteEffectTaskDisposable PlayLongPress() = 0;
};

}  // namespace Velmora::Presentation
