// One frame of the real play scene on the busiest shipped chart, autoplayed through the game's
// own input, with every effect, the cut-ins and the HUD on (the defaults): the game composed
// from its boot scene, the stage started from home's play button, the simulated player's finger
// events, the rhythm engine, the highway, effects, HUD and both cameras.
// Each repetition plays anew up to the chart's busiest stretch and measures every frame of it
// once (one iteration is one frame at 60 a second), so the figures are always for the same
// stretch and the chart never runs out under the measure.
#include "Platform/Core/Engine.h"
#include "Platform/Core/FrameLoop.h"
#include "Platform/Render/UIRenderer.h"
#include "Platform/Render3D/SceneRenderer3D.h"
#include "Velmora.AppMain/AutoplayedPlay.h"
#include "support/CountingAllocator.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using Velmora::AppMain::Testing::AutoplayedPlay;
using Velmora::AppMain::Testing::BusiestChart;

constexpr int kFrames = static_cast<int>((BusiestChart::kBusyUntil - BusiestChart::kBusyFrom) * 60.0f);

double Percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(values.size()))) - 1;
    return values[std::min(at, values.size() - 1)];
}

// Plays anew to the start of the busiest stretch, drawing lists only; with `rasterise` the
// last two seconds before it are painted already, as every measured frame is.
void PlayBusiestStretch(benchmark::State& state, bool rasterise) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    auto play = std::make_unique<AutoplayedPlay>(BusiestChart::kStage, BusiestChart::kVariant, 0);
    Platform::HeadlessHost& host = play->game.host;
    Platform::Engine& engine = host.GetEngine();
    if (rasterise) {
        play->SeekTo(BusiestChart::kBusyFrom - 2.0f);
        engine.Loop().SetRenderer(&engine.Renderer());
    }
    play->SeekTo(BusiestChart::kBusyFrom);

    Velmora::Presentation::NoteEffectPool& pool = play->EffectPool();
    const int effectsBefore = pool.CreatedCount();
    const int droppedBefore = pool.DroppedCount();
    const int comboBefore = play->Session().ComboCount();
    const int rebuildsBefore = engine.Renderer().RebuildCount();
    std::vector<double> frameMicros;
    frameMicros.reserve(static_cast<std::size_t>(kFrames));
    using Clock = std::chrono::steady_clock;
    Velmora::Testing::StartCountingAllocations();
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        host.Step();
        frameMicros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    const std::size_t allocations = Velmora::Testing::StopCountingAllocations();

    if (play->Music().Time() > BusiestChart::kBusyUntil + 0.5f || play->Session().IsGameOver()) {
        state.SkipWithError("the measured frames ran past the chart's busiest stretch");
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
    state.counters["p50_us"] = Percentile(frameMicros, 0.50);
    state.counters["p99_us"] = Percentile(frameMicros, 0.99);
    state.counters["max_us"] = *std::max_element(frameMicros.begin(), frameMicros.end());
    state.counters["pool_before"] = effectsBefore;
    state.counters["pool_after"] = pool.CreatedCount();
    state.counters["pool_dropped"] = pool.DroppedCount() - droppedBefore;
    state.counters["notes_hit"] = play->Session().ComboCount() - comboBefore;
    state.counters["ui_rebuilds_per_frame"] =
        static_cast<double>(engine.Renderer().RebuildCount() - rebuildsBefore) / frames;
    state.counters["triangles_3d"] = engine.Scene3D().LastTriangles();
}

// The game's own CPU time per frame: input, update (sequencer, rhythm engine, the simulated
// player's events, highway, effects, HUD, animators, tweens), the UI's layout and draw lists and
// the 3D draw list, without the rasteriser.
void BM_PlayFrameCpu(benchmark::State& state) {
    PlayBusiestStretch(state, false);
}
BENCHMARK(BM_PlayFrameCpu)->Unit(benchmark::kMicrosecond)->Iterations(kFrames)->Repetitions(5);

// The same frames painted by SDL's software rasteriser at 1280 x 720, for reference: the
// first five seconds of the stretch, once.
void BM_PlayFrameWhole(benchmark::State& state) {
    PlayBusiestStretch(state, true);
}
BENCHMARK(BM_PlayFrameWhole)->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace
