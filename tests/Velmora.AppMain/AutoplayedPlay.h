#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "Platform/Core/Engine.h"
#include "Platform/Core/FrameLoop.h"
#include "Platform/Driver/InputInjector.h"
#include "Platform/Inject/Container.h"
#include "Platform/Render/UIRenderer.h"
#include "Platform/Render3D/SceneRenderer3D.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/SceneManager.h"
#include "Velmora.AppMain/Scenes/PlaySceneInputs.h"
#include "Velmora.AppMain/Shell/ShellGame.h"
#include "Velmora.Domain/Repositories/IMusicStageRepository.h"
#include "Velmora.Domain/UseCases/MusicScore/IMusicScoreUseCase.h"
#include "Velmora.Domain/UseCases/PlaySession/IPlaySessionRepository.h"
#include "Velmora.Domain/UseCases/PlaySession/IPlaySessionUseCase.h"
#include "Velmora.Presentation/Audio/MusicManager.h"
#include "Velmora.Presentation/Play/Effects/NoteEffectPool.h"

namespace Velmora::AppMain::Testing {

// The busiest shipped chart: "Clockwork Meteor" (stage 2) on Ultimate, 839 notes over 104 s.
// Its densest stretch runs from 28 s to 48 s of the chart at nearly ten notes a second (no
// other chart reaches nine over ten seconds) with long notes and slides among the taps; the
// measured part starts once the fever (31 s to 48 s) has been entered and its views shown.
struct BusiestChart {
    static constexpr int kStage = 2;
    static constexpr int kVariant = 15;
    static constexpr const char* kScore = "velmora_002_ultimate";
    static constexpr float kBusyFrom = 32.0f;
    // A little before the fever's entry (30.9 s) and the densest stretch.
    static constexpr float kBeforeFever = 28.0f;
    static constexpr float kBusyUntil = 47.0f;
};

// Stands in for the engine's renderer: each frame's UI draw lists and 3D draw list are built, no
// pixel is touched (the rasteriser is SDL's, not the game's).
class BuildOnlyRenderer final : public Platform::IFrameRenderer {
public:
    explicit BuildOnlyRenderer(Platform::Engine& engine) : engine_(engine) {}
    void Render() override {
        engine_.Renderer().BuildDrawLists();
        const Platform::PixelSize size = engine_.Device().OutputSize();
        engine_.Scene3D().Build(size.width, size.height);
    }

private:
    Platform::Engine& engine_;
};

// The real play scene as `velmora --autoplay` plays it, headless at 60 frames a second: the game
// composed from its boot scene (ShellGame) over a save past the first run that owns the stage,
// the stage variant made the current play once the title has opened the save (home's music
// select then shows it), home's
// play button pressed, and the simulated player's finger events going through the game's own
// input. Each step throws when the game does not get where it should.
// The engine's renderer paints every `paintEvery`-th frame (1: all; painting 1280 x 720 in
// software is what costs, not the game); with 0 no frame is painted (BuildOnlyRenderer).
class AutoplayedPlay {
public:
    AutoplayedPlay(int stage, int variant, int paintEvery)
        : game([this](ShellInputs& inputs) {
              inputs.overrides = [this](Platform::Container& application) {
                  PlaySceneInputs play;
                  play.autoplay.input = std::make_shared<Platform::InputInjector>(game.host.GetEngine());
                  application.BindInstance(std::make_shared<PlaySceneInputs>(play)).AsSelf();
              };
          }),
          buildOnly_(game.host.GetEngine()) {
        if (paintEvery > 0) {
            game.host.Renderer().SetPaintEvery(paintEvery);
        } else {
            game.host.Loop().SetRenderer(&buildOnly_);
        }
        SaveOnDisk save(game.inputs.application);
        save.Advance(3);
        save.application.Resolve<IMusicStageRepository>()->CreateStageAndVariants(stage);
        Require(game.WaitForScene("Title"), "the title did not show");
        game.host.Click("TitleCanvas/WrapContainer/TitleView/Start");  // opens the save
        game.App().Resolve<IPlaySessionUseCase>()->Create(variant);
        game.PressPlayAtHome();
        Require(game.WaitForScene("Play"), "the play did not start");
        Require(game.StepUntil([&] { return Music().IsEnabled(); }, 600), "the music did not start");
        const auto music = Scope().Resolve<IMusicScoreUseCase>()->GetMusicInfomation();
        Require(music.Variant != nullptr && music.Variant->Id() == variant, "another stage is played");
    }

    Platform::Scene& PlayScene() {
        Platform::Scene* scene = game.host.GetEngine().Scenes().GetScene("Play");
        Require(scene != nullptr, "the play scene is gone");
        return *scene;
    }
    Platform::Container& Scope() { return *game.host.GetEngine().Scenes().ScopeOf(PlayScene()); }
    Presentation::MusicManager& Music() { return *Scope().Resolve<Presentation::MusicManager>(); }
    IPlaySession& Session() { return *game.App().Resolve<IPlaySessionRepository>()->Current(); }
    Presentation::NoteEffectPool& EffectPool() {
        for (Platform::GameObject* root : PlayScene().RootObjects()) {
            if (auto* pool = root->GetComponentInChildren<Presentation::NoteEffectPool>(true)) return *pool;
        }
        throw std::runtime_error("the play has no effect pool");
    }

    // Steps until the music has reached `seconds` of the chart.
    void SeekTo(float seconds) {
        Require(game.StepUntil([&] { return Music().Time() >= seconds; }, static_cast<int>(seconds * 60.0f) + 600),
                "the music did not reach " + std::to_string(seconds) + " s");
    }

    ~AutoplayedPlay() { game.host.Loop().SetRenderer(&game.host.Renderer()); }
    AutoplayedPlay(const AutoplayedPlay&) = delete;
    AutoplayedPlay& operator=(const AutoplayedPlay&) = delete;

    ShellGame game;

private:
    static void Require(bool holds, const std::string& what) {
        if (!holds) throw std::runtime_error("autoplayed play: " + what);
    }

    BuildOnlyRenderer buildOnly_;
};

}  // namespace Velmora::AppMain::Testing
