/*
 * Each setting is one public field behind a getter and a setter. Values are stored as given, with
 * no clamping, and a test can preset or inspect the fields without going through the interface.
 */
#pragma once

#include "Velmora.Domain/Repositories/IPreferenceRepository.h"

namespace Velmora::Testing {

// The player's settings held in memory, for use cases that read or write them.
struct FakePreferenceRepository final : IPreferenceRepository {
    // The type is written with its namespace because this method has the same name and hides it
    // inside the struct.
    Velmora::Language Language() const override { return language; }
    void SetLanguage(Velmora::Language value) override { language = value; }
    float NotesSpeedLevel() const override { return speed; }
    void SetNotesSpeedLevel(float value) override { speed = value; }
    float TapLogicOffset() const override { return offset; }
    void SetTapLogicOffset(float value) override { offset = value; }
    float TapSE_Volume() const override { return volume; }
    void SetTapSE_Volume(float value) override { volume = value; }
    bool CutInEnabled() const override { return cutIn; }
    void SetCutInEnabled(bool value) override { cutIn = value; }

    Velmora::Language language = Velmora::Language::English;
    float speed = 5.0f;
    float offset = 0.0f;
    float volume = 1.0f;
    bool cutIn = true;
};

}  // namespace Velmora::Testing
