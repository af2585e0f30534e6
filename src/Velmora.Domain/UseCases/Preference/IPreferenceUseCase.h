#pragma once

#include <memory>

#include "Velmora.Domain/Entities/IPreferences.h"

namespace Velmora {

// The preferences screen's reads and writes. Writes go straight to the preference store with
// no checks of their own; the screen keeps the values in range.
class IPreferenceUseCase {
public:
    virtual ~IPreferenceUseCase() = default;
    virtual std::unique_ptr<IPreferences> GetPreferences() const = 0;
    // The screen restarts the game afterwards so that every text follows.
    virtual void SetLanguage(Language lang) = 0;
    virtual void UpdateNotesSpeedLevel(float value) = 0;
    virtual void UpdateTapTiming(float value) = 0;
    virtual void UpdateCutInEnabled(bool value) = 0;
    virtual void UpdateSEVolume(float value) = 0;
};

}  // namespace Velmora
