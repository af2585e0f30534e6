// A frame as busy as the play scene's worst: the 3D highway of bench_render3d under a UI of
// 500 graphics in which one text (the score) changes every frame, four animators and ten
// tweens running.
#include "Platform/Animation/Animation.h"
#include "Platform/Render/CanvasGroup.h"
#include "Platform/Render/Text.h"
#include "support/Highway.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <array>
#include <optional>

namespace {

using namespace Platform;
using BenchScene::Highway;
using BenchScene::Measure;

constexpr const char* kPulse = R"({
  "clips": {
    "Beat": {"loop": true, "curves": [
      {"path": "", "property": "scale.x", "curve": {"keys": [[0, 1], [0.25, 1.15], [0.5, 1]]}},
      {"path": "", "property": "scale.y", "curve": {"keys": [[0, 1], [0.25, 1.15], [0.5, 1]]}},
      {"path": "", "property": "groupAlpha", "curve": {"keys": [[0, 1], [0.25, 0.6], [0.5, 1]]}}]}
  },
  "layers": [{"states": [{"name": "Beat", "clip": "Beat"}]}]
})";

constexpr int kGridColumns = 20;
constexpr int kGridRows = 20;
constexpr int kLabels = 80;
constexpr int kPanels = 4;
constexpr int kTweened = 10;

struct BusyPlay {
    BusyPlay() : tweens(highway.engine->Loop()) {
        Scene& scene = *highway.engine->Scenes().ActiveScene();
        // The HUD: score and combo over the highway.
        GameObject& hud = UiBuilder::AddCanvas(scene, "Hud", 10);
        score = &UiBuilder::AddLabel(hud, "Score", 900, 20, 360, 48, "0000000", 40);
        UiBuilder::AddLabel(hud, "Combo", 560, 300, 160, 60, "COMBO", 32);
        // A side panel of 400 small icons and 80 labels that do not change.
        GameObject& side = UiBuilder::AddCanvas(scene, "Side", 5);
        for (int row = 0; row < kGridRows; ++row) {
            for (int column = 0; column < kGridColumns; ++column) {
                UiBuilder::AddBox(side, "Icon", 10.0f + 14.0f * static_cast<float>(column),
                                  80.0f + 14.0f * static_cast<float>(row), 12, 12,
                                  Color(0.2f + 0.03f * static_cast<float>(column), 0.5f, 0.9f, 0.8f));
            }
        }
        for (int i = 0; i < kLabels; ++i) {
            UiBuilder::AddLabel(side, "Label", 300.0f + 120.0f * static_cast<float>(i % 4),
                                80.0f + 24.0f * static_cast<float>(i / 4), 110, 22, fmt::format("Item {}", i), 16);
        }
        // Four panels beating by a state machine, ten markers moved and faded by tweens.
        auto pulse = AnimatorController::Parse(nlohmann::json::parse(kPulse));
        for (int i = 0; i < kPanels; ++i) {
            Image& panel = UiBuilder::AddBox(hud, "Panel", 20.0f + 90.0f * static_cast<float>(i), 640, 80, 60,
                                             Color(1, 0.5f, 0.2f, 0.7f));
            panel.Owner().AddComponent<CanvasGroup>();
            panel.Owner().AddComponent<Animator>().SetController(pulse);
        }
        for (int i = 0; i < kTweened; ++i) {
            Image& marker = UiBuilder::AddBox(hud, "Marker", 900, 100.0f + 40.0f * static_cast<float>(i), 30, 30,
                                              Color(0.4f, 1, 0.6f, 1));
            running.push_back(
                tweens.Play(Tweens::Move(marker.Owner().GetTransform(), {-200, 0, 0}, 0.8f, Ease::InOutSine),
                            {.loops = 0, .loopMode = LoopMode::Yoyo}));
            running.push_back(
                tweens.Play(Tweens::Fade(marker, 0.3f, 0.5f, Ease::OutQuad), {.loops = 0, .loopMode = LoopMode::Yoyo}));
        }
        for (int i = 0; i < 120; ++i) Frame();
    }

    // The score moves on every frame, as it does while notes are hit.
    void ChangeScore() {
        ++points;
        auto end = fmt::format_to_n(digits.data(), digits.size(), "{:07}", points * 7).out;
        score->SetText(std::string(digits.data(), end));
    }

    // The engine's whole frame: the game's per-frame work, lifecycle, tweens and animators,
    // the UI rebuilt where it changed, the 3D list built, everything rasterised.
    void Frame() {
        highway.Update(false);
        ChangeScore();
        highway.engine->Step();
    }

    Highway highway;
    TweenService tweens;
    Text* score = nullptr;
    std::vector<Tween> running;
    std::array<char, 16> digits{};
    int points = 0;
};

BusyPlay& SharedPlay() {
    static BusyPlay play;
    return play;
}

// Stands in for the renderer: the frame's draw lists are built, no pixel is touched.
class BuildOnly final : public IFrameRenderer {
public:
    explicit BuildOnly(Engine& engine) : engine_(engine) {}
    void Render() override {
        engine_.Renderer().BuildDrawLists();
        engine_.Scene3D().Build(1280, 720);
    }

private:
    Engine& engine_;
};

// The game's own CPU time per frame: everything the engine's frame does before pixels are
// touched (update, tweens and animators, the UI's layout and draw lists, the 3D draw list).
void BM_GameCpuPerFrame(benchmark::State& state) {
    BusyPlay& play = SharedPlay();
    Engine& engine = *play.highway.engine;
    BuildOnly buildOnly{engine};
    engine.Loop().SetRenderer(&buildOnly);
    int rebuilds = engine.Renderer().RebuildCount();
    Measure(state, [&] {
        play.highway.Update(false);
        play.ChangeScore();
        engine.Step();
    });
    state.counters["ui_rebuilds_per_frame"] = benchmark::Counter(
        static_cast<double>(engine.Renderer().RebuildCount() - rebuilds) / static_cast<double>(state.iterations()));
    engine.Loop().SetRenderer(&engine.Renderer());
}
BENCHMARK(BM_GameCpuPerFrame)->Unit(benchmark::kMicrosecond);

// The whole frame, rasterising included (SDL's software renderer, 1280 x 720).
void BM_WholeFrame(benchmark::State& state) {
    BusyPlay& play = SharedPlay();
    Measure(state, [&] { play.Frame(); });
}
BENCHMARK(BM_WholeFrame)->Unit(benchmark::kMillisecond);

}  // namespace
