#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "Platform/Inject/Container.h"
#include "Velmora.AppMain/Composition/ApplicationInstaller.h"
#include "Velmora.Domain/UseCases/MusicScore/PlayOutputs.h"
#include "support/ScratchDirectory.h"

namespace Velmora::AppMain::Testing {

// The simulator's fixture content: one character (variant 2 needs 3 experience), stage 1 free
// (variant 3 plays twelve taps, all Perfect is 2400 points, rank S), stage 2 needs 3 stars.
inline std::filesystem::path FixtureResources() {
    const char* testData = std::getenv("VELMORA_TEST_DATA");
    return std::filesystem::path(testData ? testData : "tests") / "tools" / "velmora-sim-session" / "resources";
}

// The application's composition over a scratch directory, as a program would build it.
struct ComposedApplication {
    ComposedApplication() {
        options.dataDirectory = scratch.Path() / "data";
        options.preferencesDirectory = scratch.Path() / "config";
        options.resources = FixtureResources();
        options.deviceLanguage = [] { return Platform::SystemLanguage::English; };
        InstallApplication(application, options);
    }

    Velmora::Testing::ScratchDirectory scratch;
    ApplicationOptions options;
    Platform::Container application;
};

// What a play scene shows, kept: every judgement shown, and whether the scene ended it.
class RecordingPresenter final : public IComboOutput,
                                 public IFeverOutput,
                                 public ISkillPresenter,
                                 public INoteResultPresenter {
public:
    void UpdateComboCount(int) override {}
    void TriggerFeverChance(bool) override {}
    void TriggerFever(bool) override {}
    void SkillActivate(const SkillEvent&) override {}
    void DisplayNoteResult(NoteResult noteResult) override { shown.push_back(noteResult); }
    void Dispose() { disposed = true; }

    std::vector<NoteResult> shown;
    bool disposed = false;
};

// Binds the recorder under every output of the play.
inline void BindPresenter(Platform::Container& scene, std::shared_ptr<RecordingPresenter> presenter) {
    scene.BindInstance(std::move(presenter)).As<IComboOutput, IFeverOutput, ISkillPresenter, INoteResultPresenter>();
}

}  // namespace Velmora::AppMain::Testing
