/*
 * Sets up a six-lane highway in a small headless host, with a hand-set clock, a replaceable chart
 * and a recorder standing in for music time, score source, sounds and effects. The controller is
 * built on the first call that needs it, so a test prepares chart, notes and settings first and
 * then calls TickAt, which sets the clock and runs one controller tick. What the controller asked
 * for is then read from the recorder.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Headless/HeadlessHost.h"
#include "Platform/Render/RenderTypes.h"
#include "Platform/Render3D/Render3D.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Templates/TemplateLoader.h"
#include "Velmora.Presentation/Audio/IMusicTimeProvider.h"
#include "Velmora.Presentation/Audio/IPlayingSEPlayable.h"
#include "Velmora.Presentation/Play/Highway/HighwayTypes.h"
#include "Velmora.Presentation/Play/Highway/INoteEffectSource.h"
#include "Velmora.Presentation/Play/Highway/NoteLinkView.h"
#include "Velmora.Presentation/Play/Highway/ScoreView.h"
#include "Velmora.Presentation/Play/Highway/ScoreViewController.h"
#include "support/FakeCharts.h"

namespace Velmora::Presentation::Testing {

// Time stands still until a test writes now, so frames can be any distance apart.
struct SetTime final : IMusicTimeProvider {
    float Time() const override { return now; }
    float now = 0.0f;
};

struct ChartPresenter final : IScorePresenter {
    // Each call builds a new view model from the chart and speed held at that moment, so a chart
    // swapped in before the highway is built is the one shown.
    std::unique_ptr<IScoreViewModel> GetScore() override { return BuildScoreViewModel(chart, speed); }
    std::shared_ptr<IScore> chart;
    float speed = 5.0f;
};

// Every sound and effect asked for, in order, by name.
struct Recorder final : IPlayingSEPlayable, INoteEffectSource {
    void PlayTap() override { calls.push_back("Tap"); }
    void PlayPerfect() override { calls.push_back("Perfect"); }
    void PlayGreat() override { calls.push_back("Great"); }
    void PlayGood() override { calls.push_back("Good"); }
    void PlayBad() override { calls.push_back("Bad"); }
    void PlayFlick() override { calls.push_back("Flick"); }
    // These three leave no entry, so tests that compare the whole call list do not have to expect
    // them.
    void PlayFeverEnter() override {}
    void PlayBeginLongPress() override {}
    void PlayEndLongPress() override {}
    // Each share of the held-note sound says when it is let go.
    LongNoteEffectTaskDisposable PlayLongPress() override {
        calls.push_back("LongPress");
        // The callback holds a plain pointer to this recorder, so the recorder must outlive every
        // share it hands out.
        return LongNoteEffectTaskDisposable(
            std::make_shared<Foundation::Subscription>([this] { calls.push_back("LongPressEnd"); }));
    }
    void GeneratePerfectEffect(const glm::vec3& at) override { Effect("PerfectEffect", at); }
    void GenerateGreatEffect(const glm::vec3& at) override { Effect("GreatEffect", at); }
    void GenerateFlickPerfectEffect(const glm::vec3& at) override { Effect("FlickPerfectEffect", at); }
    void GenerateFlickGreatEffect(const glm::vec3& at) override { Effect("FlickGreatEffect", at); }
    void GenerateSkillPerfectEffect(const glm::vec3& at) override { Effect("SkillPerfectEffect", at); }
    void GenerateSkillGreatEffect(const glm::vec3& at) override { Effect("SkillGreatEffect", at); }
    Platform::GameObject* GenerateLongNotePerfectEffect(const glm::vec3& at) override {
        return Glow("LongPerfectEffect", at);
    }
    Platform::GameObject* GenerateLongNoteGreatEffect(const glm::vec3& at) override {
        return Glow("LongGreatEffect", at);
    }
    // There is one glow object, owned by the recorder and returned as a plain pointer. A second
    // request moves that same object, so the last position wins.
    Platform::GameObject* Glow(const char* name, const glm::vec3& at) {
        Effect(name, at);
        glow->SetActive(true);
        glow->GetTransform().SetPosition(at);
        return glow.get();
    }
    // Only effects add a position, while sounds add just a name, so the two lists do not share
    // indexes: a Perfect tap leaves two calls and one position.
    void Effect(const char* name, const glm::vec3& at) {
        calls.push_back(name);
        effectsAt.push_back(at);
    }
    std::vector<std::string> calls;
    std::vector<glm::vec3> effectsAt;
    std::unique_ptr<Platform::GameObject> glow = Platform::GameObject::Create("Glow");
};

// The shipped group template and settings over a score view made here: lane i starts at
// (i, 0, 100) and is judged at (i, 0, 0), and a plain link bar is copied for the links. The
// transition time is 2 s unless a test says.
class HighwayFixture {
public:
    explicit HighwayFixture(std::vector<Velmora::Testing::TapSpec> taps, float transitionTime = 2.0f)
        : host({320, 180}), loader(Platform::ResourceFolder(Platform::ResourceFolder::DefaultRoot())) {
        auto& types = Platform::TypeRegistry::Default();
        Platform::RegisterRenderTypes(types);
        Platform::RegisterRender3DTypes(types);
        RegisterHighwayTypes(types);
        presenter->chart = Velmora::Testing::MakeChart(taps);
        settings = loader.LoadSettings<ScoreViewSettings>("Play/ScoreViewSettings");
        // A constant curve gives the same transition time wherever it is evaluated, so the chart
        // speed does not alter it.
        settings->TimeCurve = Platform::AnimationCurve::Constant(transitionTime);
        auto root = Platform::GameObject::Create("Highway");
        view = &root->AddComponent<ScoreView>();
        // The points are added in lane order because the index in each list is the lane number.
        for (int lane = 0; lane < 6; ++lane) {
            auto& start = root->CreateChild("Start" + std::to_string(lane));
            start.GetTransform().SetLocalPosition({static_cast<float>(lane), 0.0f, 100.0f});
            view->noteStartPoints.push_back(&start);
            auto& end = root->CreateChild("End" + std::to_string(lane));
            end.GetTransform().SetLocalPosition({static_cast<float>(lane), 0.0f, 0.0f});
            view->noteEndPoints.push_back(&end);
        }
        auto& link = root->CreateChild("LinkTemplate");
        view->noteLinkTemplate = &link.AddComponent<NoteLinkView>();
        view->noteLinkTemplate->lineRenderer = &link.AddComponent<Platform::LineRenderer>();
        // The scene takes over the root here. The view pointer stays good, since moving the
        // unique_ptr does not move the object.
        host.GetScene().AddRoot(std::move(root));
    }

    // Builds and activates the controller once, on first use, and returns the same one afterwards.
    // TickAt, Group and Controller all come through here, so whatever the controller reads while
    // initialising must be set before any of them is called.
    ScoreViewController& Highway() {
        if (!highway) {
            highway = std::make_unique<ScoreViewController>(ScoreViewController::Services{
                *view, presenter, time, recorder, recorder, settings,
                std::shared_ptr<const Platform::GameObject>(loader.Instantiate("Play/NoteGroupView"))});
            highway->Initialize();
            highway->Activate();
        }
        return *highway;
    }
    // One frame at this music time.
    void TickAt(float t) {
        // The clock is set first so that the tick sees the new time. The host is not stepped, so a
        // test that needs a drawn frame must do that itself.
        time->now = t;
        Highway().Tick();
    }
    // Reads the chart without building the highway, so notes can still be changed before the first
    // tick. An index past the last group throws.
    INote& Note(std::size_t group) const { return presenter->chart->LongNotes().at(group)->Start(); }
    // Throws std::bad_cast if the note is of another type.
    BasicNote& Basic(std::size_t group) const { return dynamic_cast<BasicNote&>(Note(group)); }
    NoteGroupViewController& Group(std::size_t index) { return *Highway().Groups().at(index); }
    NoteViewController& Controller(std::size_t group) {
        // Goes from the group's view model to its first note and looks up that note's controller;
        // at() throws if the note has none.
        return *Highway().Lookup().at(&Group(group).ViewModel().BeginNote());
    }

    // Members are destroyed in reverse order, so the controller at the end goes first, while the
    // view, recorder and host it works with still exist.
    Platform::HeadlessHost host;
    Platform::TemplateLoader loader;
    std::shared_ptr<ChartPresenter> presenter = std::make_shared<ChartPresenter>();
    std::shared_ptr<SetTime> time = std::make_shared<SetTime>();
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
    std::shared_ptr<ScoreViewSettings> settings;
    // Not owned: the component belongs to the root object held by the host's scene.
    ScoreView* view = nullptr;
    std::unique_ptr<ScoreViewController> highway;
};

}  // namespace Velmora::Presentation::Testing
