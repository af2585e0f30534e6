#include "Platform/Headless/HeadlessHost.h"
#include "Platform/Render/Image.h"
#include "Platform/Render/Text.h"
#include "Platform/Scene/RectTransform.h"
#include "Platform/Testing/UiBuilder.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

using namespace Platform;
using namespace Platform::UiBuilder;

// A 1280 x 720 screen of 1,000 list rows, each a panel image with a text label: 2,000 UI
// objects with graphics (plus the rows themselves), drawn by the software renderer.
struct Screen {
    Screen() : host({1280, 720}) {
        GameObject& canvas = AddCanvas(host.GetScene(), "Canvas", 0, 1280, 720);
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
        host.Step();
    }
    HeadlessHost host;
    GameObject* content = nullptr;
    std::vector<Text*> labels;
};

Screen& SharedScreen() {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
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
        screen.host.Step();
    }
    state.counters["draw_calls"] = screen.host.Renderer().LastDrawCalls();
}
BENCHMARK(BM_FrameEverythingMoves)->Unit(benchmark::kMillisecond);

// One label changes per frame (a score counter): the list is rebuilt, one text is shaped.
void BM_FrameOneTextChanges(benchmark::State& state) {
    Screen& screen = SharedScreen();
    int n = 0;
    for (auto _ : state) {
        screen.labels[0]->SetText(std::to_string(++n % 1000));
        screen.host.Step();
    }
}
BENCHMARK(BM_FrameOneTextChanges)->Unit(benchmark::kMillisecond);

// Nothing changes: no layout, no walk, no shaping; the kept draw lists are painted again.
void BM_FrameNothingChanged(benchmark::State& state) {
    Screen& screen = SharedScreen();
    screen.host.Step();
    int rebuilds = screen.host.Renderer().RebuildCount();
    for (auto _ : state) screen.host.Step();
    state.counters["rebuilds"] = screen.host.Renderer().RebuildCount() - rebuilds;
}
BENCHMARK(BM_FrameNothingChanged)->Unit(benchmark::kMillisecond);

}  // namespace
