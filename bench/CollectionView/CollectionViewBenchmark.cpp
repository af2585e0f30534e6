#include "Platform/Core/Engine.h"
#include "Platform/Render/CanvasGroup.h"
#include "Platform/Render/Image.h"
#include "Platform/Render/Text.h"
#include "Platform/Render/UIRenderer.h"
#include "Platform/Scene/RectTransform.h"
#include "Platform/Testing/UiBuilder.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ScrollRect.h"
#include "UIKit/Collection/UICollectionView.h"
#include "support/CountingAllocator.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

using namespace Platform;
using namespace Platform::UiBuilder;

constexpr int kItems = 10'000;
constexpr float kRowStep = 60.0f;  // 54-unit rows, 6 apart

// Fills each cell with its row's name and difficulty. Names are short enough for the strings'
// own buffer, so filling a cell allocates nothing of its own.
class StageSource : public UIKit::IUICollectionViewDataSource {
public:
    int NumberOfItemsInSection(UIKit::UICollectionView&, int) override { return kItems; }
    UIKit::UICollectionViewCell* CellForItemAtIndexPath(UIKit::UICollectionView& view,
                                                        UIKit::UIIndexPath indexPath) override {
        UIKit::UICollectionViewCell* cell = view.DequeueReusableCell();
        ++presented;
        if (fill && cell != nullptr) {
            std::array<char, 24> name{};
            std::snprintf(name.data(), name.size(), "Stage %d", indexPath.Row() + 1);
            cell->Owner().Child(0).GetComponent<Text>()->SetText(name.data());
            static constexpr std::array<const char*, 3> kDifficulties = {"Normal", "Wizard", "Ultimate"};
            cell->Owner().Child(1).GetComponent<Text>()->SetText(kDifficulties[indexPath.Row() % 3]);
        }
        return cell;
    }
    bool fill = true;
    long presented = 0;
};

// The gallery's list on a 1280 x 720 headless screen: a 756 x 488 viewport of 10,000 rows,
// each a panel with two labels and an accessory button with its own label.
struct List {
    List() {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
        EngineOptions options;
        options.size = {1280, 720};
        engine = Engine::CreateHeadless(options);
        GameObject& canvas = AddCanvas(engine->Scenes().CreateScene("Bench"), "Canvas", 0, 1280, 720);
        AddBox(canvas, "Background", 0, 0, 1280, 720, Color(0.05f, 0.07f, 0.19f, 1));

        auto list = GameObject::Create("List", TransformKind::Rect);
        RectTransform& rect = *list->GetRectTransform();
        rect.SetAnchorMin({0, 1});
        rect.SetAnchorMax({0, 1});
        rect.SetPivot({0, 1});
        rect.SetAnchoredPosition({468, -176});
        rect.SetSizeDelta({756, 488});
        list->AddComponent<Image>().SetColor(Color(0.08f, 0.09f, 0.21f, 1));
        list->AddComponent<RectMask>();
        GameObject& content = AddRect(*list, "Content", 0, 0, 756, 0);
        Image& row = AddBox(*list, "Row", 0, 0, 740, 54, Color(0.13f, 0.15f, 0.35f, 1));
        row.Owner().AddComponent<Button>();
        AddLabel(row.Owner(), "Label", 62, 0, 320, 54, "Stage", 20);
        AddLabel(row.Owner(), "Difficulty", 468, 0, 140, 54, "Normal", 15);
        Image& accessory = AddBox(row.Owner(), "Preview", 628, 10, 100, 34, Color(0.18f, 0.2f, 0.45f, 1));
        accessory.Owner().AddComponent<Button>();
        AddLabel(accessory.Owner(), "Label", 0, 0, 100, 34, "Preview", 15);
        auto& cell = row.Owner().AddComponent<UIKit::UICollectionViewCell>();
        cell.accessoryButtons = {accessory.Owner().GetComponent<Button>()};

        scroll = &list->AddComponent<ScrollRect>();
        scroll->content = content.GetRectTransform();
        scroll->scrollSensitivity = 1.0f;
        scroll->inertia = false;
        view = &list->AddComponent<UIKit::UICollectionView>();
        view->cellTemplate = &cell;
        view->padding = {8, 8, 8, 8};
        view->spacing = 6;
        view->controlChildSize = true;
        view->childForceExpand = true;
        canvas.AddChild(std::move(list));
        view->SetDataSource(&source);
        engine->Step(2);
        // Warm: one pass down the whole list and back, so every cell and list has its room.
        for (float y = 0; y < kItems * kRowStep; y += 487) scroll->ScrollSteps({0, -487});
        scroll->SetNormalizedPosition({0, 1});
        engine->Step(2);
    }

    // One frame's scroll: seven units down, back to the top at the end (a jump over every row).
    void ScrollOnce() {
        if (scroll->NormalizedPosition().y <= 0.0f) {
            scroll->SetNormalizedPosition({0, 1});
        } else {
            scroll->ScrollSteps({0, -7});
        }
    }

    std::unique_ptr<Engine> engine;
    StageSource source;
    ScrollRect* scroll = nullptr;
    UIKit::UICollectionView* view = nullptr;
};

List& SharedList() {
    static List list;
    return list;
}

template <class Work>
void Measure(benchmark::State& state, List& list, Work&& work) {
    const int cellsBefore = list.view->CreatedCellCount();
    const long presentedBefore = list.source.presented;
    Velmora::Testing::StartCountingAllocations();
    for (auto _ : state) work();
    const std::size_t allocations = Velmora::Testing::StopCountingAllocations();
    const auto frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(allocations) / frames);
    state.counters["cells_presented_per_frame"] =
        benchmark::Counter(static_cast<double>(list.source.presented - presentedBefore) / frames);
    state.counters["cells_made"] = benchmark::Counter(list.view->CreatedCellCount() - cellsBefore);
}

// The collection view's own work per scrolled frame: the scroll area moves the content, the
// view works out the range and moves the cells that left to the rows that came in. Arg 1 lets
// the data source fill each new row's two labels, arg 0 leaves the cells as they are.
void BM_ScrollCollectionView(benchmark::State& state) {
    List& list = SharedList();
    list.source.fill = state.range(0) != 0;
    Measure(state, list, [&] { list.ScrollOnce(); });
    list.source.fill = true;
}
BENCHMARK(BM_ScrollCollectionView)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The game's whole frame while the list scrolls: the view's work above, then the canvas laid
// out and drawn again (moved rows, new row labels shaped) by the software renderer.
void BM_ScrollFrame(benchmark::State& state) {
    List& list = SharedList();
    Measure(state, list, [&] {
        list.ScrollOnce();
        list.engine->Step();
    });
    state.counters["draw_calls"] = list.engine->Renderer().LastDrawCalls();
}
BENCHMARK(BM_ScrollFrame)->Unit(benchmark::kMillisecond);

// Half a row down and back: the content moves every frame but no row comes or goes, so the
// canvas's re-layout is all there is beyond the view's range check.
void BM_ScrollFrameWithinARow(benchmark::State& state) {
    List& list = SharedList();
    list.scroll->SetNormalizedPosition({0, 0.5f});
    // 30 units into a row (after the 8 of padding): 7-unit steps, four each way, stay inside it.
    const float into = std::fmod(list.scroll->content->AnchoredPosition().y - 8.0f, kRowStep);
    list.scroll->ScrollSteps({0, into - 30.0f});
    list.engine->Step();
    float direction = 1;
    int frame = 0;
    Measure(state, list, [&] {
        if (++frame % 4 == 0) direction = -direction;
        list.scroll->ScrollSteps({0, direction * 7});
        list.engine->Step();
    });
}
BENCHMARK(BM_ScrollFrameWithinARow)->Unit(benchmark::kMillisecond);

// Nothing moves: the kept draw list is painted again.
void BM_FrameStill(benchmark::State& state) {
    List& list = SharedList();
    list.engine->Step();
    Measure(state, list, [&] { list.engine->Step(); });
}
BENCHMARK(BM_FrameStill)->Unit(benchmark::kMillisecond);

}  // namespace
