#include "Platform/Core/Engine.h"
#include "Platform/Render/Image.h"
#include "Platform/Render/Text.h"
#include "Platform/Scene/RectTransform.h"
#include "Platform/Testing/UiBuilder.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace Platform;
using namespace Platform::UiBuilder;

EngineOptions Options() {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    EngineOptions options;
    options.size = {1280, 720};
    return options;
}

// A 1280 x 720 screen of 1,000 list rows, each a panel image with a text label: 2,000 UI
// objects with graphics (plus the rows themselves), drawn by the software renderer. It runs
// in the game's own engine, headless: every Step is the game's whole frame (input, update,
// late update, drawing, end of frame) with its scene manager and scopes.
struct Screen {
    Screen() : engine(Engine::CreateHeadless(Options())) {
        GameObject& canvas = AddCanvas(engine->Scenes().CreateScene("Bench"), "Canvas", 0, 1280, 720);
        content = &AddRect(canvas, "Content", 0, 0, 1280, 720);
        for (int i = 0; i < 1000; ++i) {
            const int column = i % 20;
            const int row = i / 20;
            float x = static_cast<float>(column) * 64.0f;
            float y = static_cast<float>(row) * 14.4f;
            Image& panel = AddBox(*content, "Row" + std::to_string(i), x, y, 62, 13,
                                  Color(0.2f, 0.3f + 0.0005f * static_cast<float>(i), 0.5f, 1));
            labels.push_back(&AddLabel(panel.Owner(), "Label", 2, 0, 58, 13, "Row " + std::to_string(i), 10));
        }
        engine->Step();
    }
    std::unique_ptr<Engine> engine;
    GameObject* content = nullptr;
    std::vector<Text*> labels;
};

Screen& SharedScreen() {
    static Screen screen;
    return screen;
}

// Every frame moves the whole list by a pixel: each object is laid out and drawn again.
void BM_FrameEverythingMoves(benchmark::State& state) {
    Screen& screen = SharedScreen();
    RectTransform& rect = *screen.content->GetRectTransform();
    float offset = 0;
    for (auto _ : state) {
        offset = offset > 10 ? 0 : offset + 1;
        rect.SetAnchoredPosition({0, offset});
        screen.engine->Step();
    }
    state.counters["draw_calls"] = screen.engine->Renderer().LastDrawCalls();
}
BENCHMARK(BM_FrameEverythingMoves)->Unit(benchmark::kMillisecond);

// One label changes per frame (a score counter): the list is rebuilt, one text is shaped.
void BM_FrameOneTextChanges(benchmark::State& state) {
    Screen& screen = SharedScreen();
    int n = 0;
    for (auto _ : state) {
        screen.labels[0]->SetText(std::to_string(++n % 1000));
        screen.engine->Step();
    }
}
BENCHMARK(BM_FrameOneTextChanges)->Unit(benchmark::kMillisecond);

// Nothing changes: no layout, no walk, no shaping; the kept draw lists are painted again.
void BM_FrameNothingChanged(benchmark::State& state) {
    Screen& screen = SharedScreen();
    screen.engine->Step();
    int rebuilds = screen.engine->Renderer().RebuildCount();
    for (auto _ : state) screen.engine->Step();
    state.counters["rebuilds"] = screen.engine->Renderer().RebuildCount() - rebuilds;
}
BENCHMARK(BM_FrameNothingChanged)->Unit(benchmark::kMillisecond);

// The mouse moves over the list every frame, as SDL events taken from the loop's queue: each
// frame dispatches the motion (a ray cast through the 2,000 graphics, hover enter and exit).
void BM_FramePointerMoves(benchmark::State& state) {
    Screen& screen = SharedScreen();
    ScriptedEventSource& events = *screen.engine->ScriptedEvents();
    int x = 0;
    for (auto _ : state) {
        x = (x + 7) % 1280;
        SDL_Event motion{};
        motion.type = SDL_MOUSEMOTION;
        motion.motion.x = x;
        motion.motion.y = 360;
        events.PushNow(motion);
        screen.engine->Step();
    }
}
BENCHMARK(BM_FramePointerMoves)->Unit(benchmark::kMillisecond);

}  // namespace
