/*
 * Times the mixer by pulling 256-frame blocks straight from a null backend while 0 to 256 looping
 * players share one clip; all set-up stays outside the timed loop.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "Platform/Audio/AudioEngine.h"
#include "Platform/Audio/AudioPlayer.h"
#include "Platform/Audio/NullAudioBackend.h"

namespace {

// One device callback of 256 frames with this many voices sounding: the budget is 5.3 ms.
void RenderCallback(benchmark::State& state) {
    auto backend = std::make_unique<Platform::NullAudioBackend>(48000, 256, 512);
    // Taken before the move below: the engine then owns the backend, but the loop still has to
    // drive it.
    auto* device = backend.get();
    Platform::AudioEngine engine(std::move(backend), "");
    auto clip = std::make_shared<Platform::AudioClip>();
    clip->sampleRate = 48000;
    clip->samples.resize(std::size_t{48000} * 2 * 10);
    for (std::size_t i = 0; i < clip->samples.size(); ++i) {
        clip->samples[i] = 0.1f * std::sin(static_cast<float>(i) * 0.01f);
    }
    engine.AddCueSheet("S", {Platform::Cue{"Loop", 0, true, clip}});
    std::vector<std::unique_ptr<Platform::AudioPlayer>> players;
    for (int i = 0; i < state.range(0); ++i) {
        players.push_back(engine.CreatePlayer(0.5f));
        players.back()->SetCueSheet("S");
        players.back()->Play("Loop");
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(device->Render(256).data());
    }
    // Items are audio frames, so items per second divided by 48000 tells how many times faster
    // than real time the mix runs.
    state.SetItemsProcessed(state.iterations() * 256);
}
BENCHMARK(RenderCallback)->Arg(0)->Arg(1)->Arg(8)->Arg(32)->Arg(256);

}  // namespace
