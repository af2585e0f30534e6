/*
 * Replaces the settings, the navigation, the sound and the window so that a test can run
 * presentation code and read back what it asked for. The code under test goes through the
 * interface overrides, which append to a vector in call order, while a test seeds and reads the
 * public fields directly. Seeding a field therefore never shows up among the recorded writes.
 * Nothing is drawn, played or navigated. The one callback kept is the language question's, and the
 * test runs it itself.
 */
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Velmora.Domain/Repositories/IPreferenceRepository.h"
#include "Velmora.Presentation/Audio/IBGMPlayable.h"
#include "Velmora.Presentation/Audio/ISEPlayable.h"
#include "Velmora.Presentation/Home/IHomeSceneWireFrame.h"
#include "Velmora.Presentation/Preferences/DesktopSettings.h"
#include "Velmora.Presentation/Shell/IApplicationiWireFrame.h"

namespace Velmora::Presentation::Testing {

// The settings in memory, with every write written down.
struct RecordingPreferences final : IPreferenceRepository {
    Velmora::Language Language() const override { return language; }
    // The assignment sits in the argument list, so the field already holds the new value when the
    // key is logged.
    void SetLanguage(Velmora::Language value) override { Write("Language", language = value); }
    float NotesSpeedLevel() const override { return speed; }
    void SetNotesSpeedLevel(float value) override { Write("NotesSpeed", speed = value); }
    float TapLogicOffset() const override { return offset; }
    void SetTapLogicOffset(float value) override { Write("TapOffset", offset = value); }
    float TapSE_Volume() const override { return volume; }
    void SetTapSE_Volume(float value) override { Write("TapSEVolume", volume = value); }
    bool CutInEnabled() const override { return cutIn; }
    void SetCutInEnabled(bool value) override { Write("CutIn", cutIn = value); }

    // Logs the key alone and ignores the value: tests check values through the fields, and the
    // number and order of stores through writes. Storing an equal value again still adds an entry.
    template <class T>
    void Write(const char* key, T) {
        writes.emplace_back(key);
    }

    // Tests that seed nothing rely on these defaults, such as speed 5.0 before seven steps up to
    // 5.7.
    Velmora::Language language = Velmora::Language::English;
    float speed = 5.0f;
    float offset = 0.0f;
    float volume = 1.0f;
    bool cutIn = true;
    std::vector<std::string> writes;
};

// The home's and the application's navigation, each call written down; the language question
// waits for the test to answer it.
struct RecordingWireFrames final : IHomeSceneWireFrame, IApplicationiWireFrame {
    void TransiteToPlay() override { calls.emplace_back("TransiteToPlay"); }
    void ShowRoot() override { calls.emplace_back("ShowRoot"); }
    void ShowCharacterSelect() override { calls.emplace_back("ShowCharacterSelect"); }
    void Back() override { calls.emplace_back("Back"); }
    void BackToRoot() override { calls.emplace_back("BackToRoot"); }
    void ShowPreferences() override { calls.emplace_back("ShowPreferences"); }
    void ShowMusicStageAchievement() override { calls.emplace_back("ShowMusicStageAchievement"); }
    void ShowTutorial() override { calls.emplace_back("ShowTutorial"); }
    void ShowLanguageChangeAlert(std::function<void()> onOK) override {
        calls.emplace_back("ShowLanguageChangeAlert");
        // A second question before an answer replaces the first callback.
        languageOK = std::move(onOK);
    }
    void ShowLicense() override { calls.emplace_back("ShowLicense"); }
    void ShowTermsOfUse() override { calls.emplace_back("ShowTermsOfUse"); }
    void ShowReleaseNote() override { calls.emplace_back("ShowReleaseNote"); }

    void Restart() override { calls.emplace_back("Restart"); }
    void TransiteToTitle() override { calls.emplace_back("TransiteToTitle"); }
    // The texts and the callback are dropped, so code that waits for this alert's answer never
    // gets one here.
    void ShowSystemAlert(const std::string&, const std::string&, std::function<void()>, bool) override {
        calls.emplace_back("ShowSystemAlert");
    }
    void ShowSystemAlertConfirm(const std::string&, const std::string&, std::function<void()>) override {
        calls.emplace_back("ShowSystemAlertConfirm");
    }
    void ShowStackTrace(const std::string&, const std::string&, std::function<void()>) override {
        calls.emplace_back("ShowStackTrace");
    }
    void ShowAttention(std::function<void()>) override { calls.emplace_back("ShowAttention"); }
    void Exit() override { calls.emplace_back("Exit"); }
    void LaunchQuillmoor() override { calls.emplace_back("LaunchQuillmoor"); }

    // OK on the language question; the answer is dropped with the question, as an alert's is.
    void AnswerOK() { std::exchange(languageOK, {})(); }

    std::vector<std::string> calls;
    // Empty until a question is shown. AnswerOK swaps it out before running it, so a question
    // asked from inside the callback is kept; with none pending, the call throws
    // std::bad_function_call.
    std::function<void()> languageOK;
};

struct RecordingSound final : ISEPlayable, IBGMPlayable {
    void PlayStart() override { played.emplace_back("Start"); }
    void PlayTap() override { played.emplace_back("Tap"); }
    // The cue is not kept, so a test can tell that a system sound played but not which one.
    void PlaySE(SystemCue) override { played.emplace_back("SE"); }
    void PreviewTap() override { played.emplace_back("PreviewTap"); }
    // Starting background music or a preview leaves no entry, while stopping either does.
    void PlaySystemBGMIfNeed() override {}
    void PlayBGMIfNeed(BGMCue) override {}
    void StopBGM() override { played.emplace_back("StopBGM"); }
    void PlayPreview(const std::string&) override {}
    void StopPreview() override { played.emplace_back("StopPreview"); }
    std::vector<std::string> played;
};

struct RecordingWindow final : IWindowControl {
    void Apply(WindowMode mode, WindowSize size) override { applied.push_back({mode, size}); }
    struct Applied {
        WindowMode mode;
        WindowSize size;
    };
    std::vector<Applied> applied;
};

}  // namespace Velmora::Presentation::Testing
