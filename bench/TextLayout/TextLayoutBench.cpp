// Laying out and drawing long wrapped texts (the licence and terms screens show some): the cost
// per byte stays flat as the text grows, where SDL_ttf's own wrapping grows with its square.
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <string>

#include "Platform/Render/FontLibrary.h"
#include "Platform/Render/RenderDevice.h"
#include "Platform/Render/TextLayout.h"

namespace {

std::string Paragraphs(std::size_t bytes) {
    const std::string sentence =
        "Permission is hereby granted to play, share and enjoy this game, its songs and its charts. ";
    std::string text;
    while (text.size() < bytes) {
        text += sentence;
        if (text.size() % 7 == 0) text += "\n\n";
    }
    text.resize(bytes);
    return text;
}

// Fonts, opened once for the whole program.
TTF_Font* Font() {
    static TTF_Font* font = [] {
        Platform::SdlMedia::Acquire();
        static Platform::FontLibrary fonts;
        return fonts.Open(fonts.FaceFor("English"), 16);
    }();
    return font;
}

constexpr int kWrapWidth = 1000;

void BreakLines(benchmark::State& state) {
    const std::string text = Paragraphs(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(Platform::BreakLines(Font(), text, kWrapWidth).size());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BreakLines)->Arg(25'000)->Arg(100'000)->Arg(400'000)->Unit(benchmark::kMillisecond);

// A column a few letters wide: many short lines, each measured on its own.
void BreakLinesNarrow(benchmark::State& state) {
    const std::string text = Paragraphs(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(Platform::BreakLines(Font(), text, 40).size());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BreakLinesNarrow)->Arg(25'000)->Arg(100'000)->Arg(400'000)->Unit(benchmark::kMillisecond);

// The whole picture; 100 KB at 16 px in 1000 px is about as long as a text may be.
void RenderTextBlock(benchmark::State& state) {
    const std::string text = Paragraphs(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            Platform::RenderTextBlock(Font(), text, kWrapWidth, Platform::TextAlignment::Left).get());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(RenderTextBlock)->Arg(25'000)->Arg(50'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

// What the same picture cost through SDL_ttf's own wrapping, for comparison.
void SdlTtfWrapped(benchmark::State& state) {
    const std::string text = Paragraphs(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        Platform::SurfacePtr surface(
            TTF_RenderUTF8_Blended_Wrapped(Font(), text.c_str(), SDL_Color{255, 255, 255, 255}, kWrapWidth));
        benchmark::DoNotOptimize(surface.get());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(SdlTtfWrapped)->Arg(25'000)->Arg(50'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace
