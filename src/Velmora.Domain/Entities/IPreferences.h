#pragma once

#include "Velmora.Domain/Entities/Language.h"

namespace Velmora {

// A snapshot of the player's settings for the preferences screen.
class IPreferences {
public:
    virtual ~IPreferences() = default;
    virtual float NotesSpeed() const = 0;
    // In 1/60 s.
    virtual float TapTiming() const = 0;
    virtual Velmora::Language Language() const = 0;
    virtual bool CutInEnabled() const = 0;
    virtual float SEVolume() const = 0;
};

}  // namespace Velmora
