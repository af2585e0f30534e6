/*
 * Lets audio tests run a real engine without a sound device and in simulated time. The constructor
 * writes small cue sheets and tones to a scratch folder, builds the engine on a null backend and
 * loads the sheets, so a test can play cues at once. Advance then drives everything: it moves the
 * clock by frames, renders the audio callbacks that are due, and hands control to the test once a
 * frame. Engine and test read the same clock, which is what makes the timings repeatable.
 */
#pragma once

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Foundation/Clock/Clock.h"
#include "Platform/Audio/AudioEngine.h"
#include "Platform/Audio/AudioTestFiles.h"
#include "Platform/Audio/NullAudioBackend.h"
#include "Velmora.Domain/Repositories/IPreferenceRepository.h"

// Only the tap offset and the tap volume can be changed, through the setters or the public fields.
// The other settings are fixed, and their setters do nothing.
class FakePreferences final : public Velmora::IPreferenceRepository {
public:
    Velmora::Language Language() const override { return Velmora::Language::English; }
    void SetLanguage(Velmora::Language) override {}
    float NotesSpeedLevel() const override { return 5.0f; }
    void SetNotesSpeedLevel(float) override {}
    float TapLogicOffset() const override { return tapOffset; }
    void SetTapLogicOffset(float value) override { tapOffset = value; }
    float TapSE_Volume() const override { return tapVolume; }
    void SetTapSE_Volume(float value) override { tapVolume = value; }
    bool CutInEnabled() const override { return true; }
    void SetCutInEnabled(bool) override {}

    float tapOffset = 0.0f;
    float tapVolume = 1.0f;
};

// Cue sheets of short tones in a scratch resources folder, a null device and the frame loop's
// test clock that move together (the clock starts at 100 s: the app has run a while). Advance()
// runs 60 fps frames, rendering the device's 256-frame callbacks as they fall due (the device's
// sample clock `ppm` off the system clock) and calling `onFrame`. What the device renders is
// heard `latencyFrames` later, as it reports.
class AudioRig {
public:
    struct CueFile {
        std::string name;
        int number;
        double seconds;
        bool loop = false;
    };

    explicit AudioRig(std::int64_t latencyFrames = 0) {
        // Must match the start value of nextCallback_. Were that 0, the first frame would render
        // about 18750 callbacks to catch up 100 s.
        clock.Set(100.0);
        auto backend = std::make_unique<Platform::NullAudioBackend>(48000, 256, latencyFrames);
        // The pointer is taken before the engine receives the backend, and is valid while the
        // engine lives.
        backend_ = backend.get();
        // The lambda holds the address of the rig, so a rig must stay where it was built.
        backend_->SetClock([this] { return clock.Now(); });
        engine = std::make_unique<Platform::AudioEngine>(std::move(backend), folder.Root());
        WriteSheet("PlayingSE", {{"Flick", 0, 0.05},
                                 {"FeverEnter", 1, 0.05},
                                 {"Great", 2, 0.05},
                                 {"Long", 3, 0.2, true},
                                 {"Perfect", 4, 0.05},
                                 {"Tap", 5, 0.05}});
        WriteSheet("System", {{"Tap", 0, 0.05},
                              {"Start", 1, 0.05},
                              {"Unlock", 2, 0.05},
                              {"CountUp", 3, 0.05},
                              {"GetStar", 4, 0.05},
                              {"VozorIziz", 5, 0.05},
                              {"FullCombo", 6, 0.05}});
        WriteSheet("BGM", {{"Title", 0, 0.5, true}, {"Prologue", 1, 0.5, true}});
        WriteSheet("Jingle", {{"GameClear", 0, 0.3}});
        WriteSheet("Preview", {{"stage1", 0, 0.5, true}, {"stage2", 1, 0.5, true}});
        for (const char* sheet : {"PlayingSE", "System", "BGM", "Jingle", "Preview"}) {
            engine->LoadCueSheet(sheet, sheet);
        }
    }

    // A cue sheet "Audio/<asset>.json" with one tone file per cue.
    void WriteSheet(const std::string& asset, const std::vector<CueFile>& cues) {
        std::string json = R"({"cues": [)";
        for (std::size_t i = 0; i < cues.size(); ++i) {
            const auto file = cues[i].name + ".wav";
            // The pitch follows the place in the list, 220 Hz for the first cue and 440 Hz for the
            // second, so the cues of a sheet differ.
            folder.WriteSound("Audio/" + asset + "/" + file,
                              Sine(220.0 * (1 + static_cast<double>(i)), cues[i].seconds, 8000), 1, 8000,
                              SF_FORMAT_WAV | SF_FORMAT_PCM_16);
            // The path is relative to the folder of the sheet. For an asset "A/B" the sheet is
            // Audio/A/B.json and the file entry starts with "B/".
            const auto relative = std::filesystem::path(asset).filename().string() + "/" + file;
            // Names go into the JSON unescaped, so they must hold no quotes or backslashes.
            json += (i ? ", " : "") + std::string(R"({"name": ")") + cues[i].name + R"(", "number": )" +
                    std::to_string(cues[i].number) + R"(, "file": ")" + relative + R"(", "loop": )" +
                    (cues[i].loop ? "true" : "false") + "}";
        }
        folder.WriteText("Audio/" + asset + ".json", json + "]}");
    }

    void Advance(
        double seconds, const std::function<void()>& onFrame = [] {}) {
        // Rounded to whole frames: 0.1 s is 6 frames, and 0.01 s still gives one.
        const auto frames = static_cast<long>(std::lround(seconds * 60.0));
        for (long i = 0; i < frames; ++i) {
            clock.Advance(1.0 / 60.0);
            // Read anew each frame, so a test may change ppm between calls. At 1000 ppm the device
            // runs at 48048 Hz and its callbacks come slightly sooner.
            const double deviceRate = 48000.0 * (1.0 + ppm * 1e-6);
            // A callback covers 5.33 ms and a frame 16.67 ms, so a frame renders three or four.
            // With ppm at 0 the first frame takes those due at 0, 5.33, 10.67 and 16 ms, and the
            // second takes three.
            while (nextCallback_ <= clock.Now()) {
                const double due = nextCallback_;
                const double frameTime = clock.Now();
                clock.Set(due);  // the callback runs at its own moment
                backend_->Render(256);
                // Put back so that the loop test and onFrame see the time of the frame again.
                clock.Set(frameTime);
                nextCallback_ += 256.0 / deviceRate;
            }
            onFrame();
        }
    }

    // Folder and clock are declared before the engine and so outlive it; the engine reads both.
    AudioTestFolder folder;
    Foundation::FixedStepClock clock;
    FakePreferences preferences;
    double ppm = 0.0;
    std::unique_ptr<Platform::AudioEngine> engine;

private:
    Platform::NullAudioBackend* backend_ = nullptr;
    double nextCallback_ = 100.0;
};
