#pragma once

#include "Velmora.Domain/Entities/Language.h"

namespace Velmora {

// The player's settings. Every read goes to the preference store and every write straight to
// it; nothing is cached.
class IPreferenceRepository {
public:
    virtual ~IPreferenceRepository() = default;
    virtual Velmora::Language Language() const = 0;
    virtual void SetLanguage(Velmora::Language value) = 0;
    virtual float NotesSpeedLevel() const = 0;
    virtual void SetNotesSpeedLevel(float value) = 0;
    // In 1/60 s.
    virtual float TapLogicOffset() const = 0;
    virtual void SetTapLogicOffset(float value) = 0;
    // The volume factor of the play's sound effects, 0 … 1.
    virtual float TapSE_Volume() const = 0;
    virtual void SetTapSE_Volume(float value) = 0;
    virtual bool CutInEnabled() const = 0;
    virtual void SetCutInEnabled(bool value) = 0;
};

}  // namespace Velmora
