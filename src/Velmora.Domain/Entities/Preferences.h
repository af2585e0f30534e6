/*
 * An immutable copy of five settings taken at construction; a later change to the stored settings
 * does not show here, so build a new object to see it.
 */
#pragma once

#include "Velmora.Domain/Entities/IPreferences.h"

namespace Velmora {

class Preferences final : public IPreferences {
public:
    Preferences(float notesSpeed, float tapTiming, Velmora::Language language, bool cutInEnabled, float seVolume)
        : notesSpeed(notesSpeed),
          tapTiming(tapTiming),
          language(language),
          cutInEnabled(cutInEnabled),
          seVolume(seVolume) {}

    float NotesSpeed() const override { return notesSpeed; }
    float TapTiming() const override { return tapTiming; }
    // The enum must be written with its namespace, because inside this class the plain name
    // Language refers to this method.
    Velmora::Language Language() const override { return language; }
    bool CutInEnabled() const override { return cutInEnabled; }
    float SEVolume() const override { return seVolume; }

private:
    // These fields have no defaults; the single constructor must set them all, and it stores
    // values without range checks.
    float notesSpeed;
    float tapTiming;
    Velmora::Language language;
    bool cutInEnabled;
    float seVolume;
};

}  // namespace Velmora
