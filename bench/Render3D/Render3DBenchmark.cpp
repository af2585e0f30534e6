#include "support/Highway.h"

#include <benchmark/benchmark.h>

namespace {

using namespace Platform;
using BenchScene::Highway;
using BenchScene::Measure;
using BenchScene::SharedHighway;

// The game's own CPU time: moving, rewriting and simulating, then every item's triangles
// projected through the camera into the draw list (no pixels touched).
void BM_UpdateAndBuildDrawList(benchmark::State& state) {
    Highway& h = SharedHighway();
    Measure(state, [&] {
        h.Update();
        h.engine->Scene3D().Build(1280, 720);
    });
    state.counters["triangles"] = h.engine->Scene3D().LastTriangles();
    state.counters["draw_calls"] = h.engine->Scene3D().LastDrawCalls();
}
BENCHMARK(BM_UpdateAndBuildDrawList)->Unit(benchmark::kMicrosecond);

// Only the update, for the split of the figure above.
void BM_UpdateOnly(benchmark::State& state) {
    Highway& h = SharedHighway();
    Measure(state, [&] { h.Update(); });
}
BENCHMARK(BM_UpdateOnly)->Unit(benchmark::kMicrosecond);

// The rasteriser: the same built list filled by SDL's software renderer, 1280 x 720.
void BM_RasteriseSoftware(benchmark::State& state) {
    Highway& h = SharedHighway();
    h.Frame();
    SDL_Renderer* renderer = h.engine->Device().Renderer();
    Measure(state, [&] {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        h.engine->Scene3D().Submit(renderer);
        SDL_RenderFlush(renderer);
    });
}
BENCHMARK(BM_RasteriseSoftware)->Unit(benchmark::kMillisecond);

// The engine's whole frame with the scene's work done by hand first: lifecycle walks, the UI
// composed over the 3D picture (its canvas kept, not rebuilt), the 3D list built and filled.
void BM_WholeEngineFrame(benchmark::State& state) {
    Highway& h = SharedHighway();
    int rebuilds = h.engine->Renderer().RebuildCount();
    Measure(state, [&] {
        h.Update(false);
        h.engine->Step();
    });
    state.counters["ui_rebuilds"] = h.engine->Renderer().RebuildCount() - rebuilds;
}
BENCHMARK(BM_WholeEngineFrame)->Unit(benchmark::kMillisecond);

}  // namespace
