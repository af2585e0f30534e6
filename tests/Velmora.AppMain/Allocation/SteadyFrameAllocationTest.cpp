#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Platform/Headless/HeadlessHost.h"
#include "Platform/Input/Keyboard.h"
#include "Platform/Render/Image.h"
#include "Platform/Render/RenderTypes.h"
#include "Platform/Scene/RectTransform.h"
#include "Platform/UI/UITypes.h"
#include "Velmora.Presentation/Gallery/GalleryController.h"
#include "support/CountingAllocator.h"

namespace Velmora::Testing {
namespace {

using namespace Platform;

TEST(CountingAllocator, CountsWhatTheProgramAllocatesAndOnlyWhileCounting) {
    // Made by the library's allocator, by new expressions and by the aligned form alike; if the
    // sanitizer's operator new were used instead of this program's, nothing would be counted.
    EXPECT_EQ(AllocationsDuring([] {
                  std::vector<int> numbers(100);
                  const auto shared = std::make_shared<std::string>(64, 'x');
                  struct alignas(64) Wide {
                      char bytes[64];
                  };
                  delete new Wide;  // NOLINT(cppcoreguidelines-owning-memory)
                  static_cast<void>(numbers.data());
              }),
              4u);  // the vector, the shared string's block and its characters, the wide object
    EXPECT_EQ(AllocationsDuring([] {}), 0u);
}

// Switches a plain subtree off and on every frame, as a play scene reuses its note objects.
class Blinker final : public Component {
public:
    GameObject* target = nullptr;

protected:
    void Update() override { target->SetActive(!target->ActiveSelf()); }
};

class Idle final : public Component {};

// The gallery scene with the composition root the game's executable registers for it.
void LoadGallery(HeadlessHost& host) {
    TypeRegistry& types = TypeRegistry::Default();
    RegisterRenderTypes(types);
    RegisterUITypes(types);
    Presentation::RegisterGalleryTypes(types);
    host.GetEngine().Scenes().RegisterCompositionRoot("GallerySceneInstaller", [](SceneContext& context) {
        auto keyboard = context.container.Resolve<Keyboard>();
        for (GameObject* root : context.scene.RootObjects()) {
            if (auto* gallery = root->GetComponent<Presentation::GalleryController>()) {
                gallery->ListenTo(*keyboard);
            }
        }
    });
    host.LoadScene("Gallery");
}

struct SteadyCase {
    const char* name;
    // Sets up what runs in every frame.
    std::function<void(HeadlessHost&, Foundation::CompositeSubscription&)> arrange;
};

void PrintTo(const SteadyCase& c, std::ostream* os) {
    *os << c.name;
}

class SteadyFrame : public testing::TestWithParam<SteadyCase> {};

// The game's whole frame (events, update, late update, drawing, end of frame) after two
// seconds of warming up: 600 more frames, ten seconds, allocate nothing.
TEST_P(SteadyFrame, AllocatesNothing) {
    HeadlessHost host({1280, 720});
    Foundation::CompositeSubscription extras;
    GetParam().arrange(host, extras);
    host.Step(120);
    EXPECT_EQ(AllocationsDuring([&] { host.Step(600); }), 0u);
}

// The gallery as the game loads it: through the scene manager, with its composition root.
void Gallery(HeadlessHost& host, Foundation::CompositeSubscription&) {
    LoadGallery(host);
}

void GalleryWithTimers(HeadlessHost& host, Foundation::CompositeSubscription& extras) {
    LoadGallery(host);
    FrameScheduler& scheduler = host.GetEngine().Scheduler();
    extras += scheduler.Every(0.0, [] {});
    extras += scheduler.Every(0.5, [] {});
    extras += scheduler.EveryFrame().Subscribe([](const Foundation::Unit&) {});
    extras += scheduler.EveryLateFrame().Subscribe([](const Foundation::Unit&) {});
}

// Lifecycle walks that activate and deactivate a subtree every frame, with no canvas.
void SwitchedObjects(HeadlessHost& host, Foundation::CompositeSubscription&) {
    GameObject& root = host.GetScene().CreateRoot("Pool");
    GameObject& notes = root.CreateChild("Notes");
    for (int i = 0; i < 8; ++i) {
        notes.CreateChild("Note" + std::to_string(i)).AddComponent<Idle>();
    }
    root.AddComponent<Blinker>().target = &notes;
}

// The gallery's panel slides and changes colour every frame: its canvas is laid out and its
// draw list rebuilt each time, from memory kept since the last rebuild.
void GalleryRebuiltEveryFrame(HeadlessHost& host, Foundation::CompositeSubscription& extras) {
    LoadGallery(host);
    GameObject* canvas = host.GetScene().RootObjects().front();
    RectTransform* moved = canvas->Child(0).GetRectTransform();
    Image* tinted = canvas->GetComponentInChildren<Image>();
    ASSERT_NE(moved, nullptr);
    ASSERT_NE(tinted, nullptr);
    extras += host.GetEngine().Scheduler().EveryFrame().Subscribe(
        [moved, tinted, frame = 0](const Foundation::Unit&) mutable {
            ++frame;
            moved->SetAnchoredPosition({static_cast<float>(frame % 40), 0.0f});
            tinted->SetColor(Color(1.0f, static_cast<float>(frame % 10) / 10.0f, 0.5f, 1.0f));
        });
}

// The mouse sweeps back and forth over the gallery's controls, entering and leaving them.
void PointerSweepingTheGallery(HeadlessHost& host, Foundation::CompositeSubscription& extras) {
    LoadGallery(host);
    extras += host.GetEngine().Scheduler().EveryFrame().Subscribe([&host, frame = 0](const Foundation::Unit&) mutable {
        ++frame;
        float x = static_cast<float>(frame * 37 % 1280);
        float y = static_cast<float>(frame * 23 % 720);
        host.MoveTo({x, y});
    });
}

INSTANTIATE_TEST_SUITE_P(HeadlessGame, SteadyFrame,
                         testing::Values(SteadyCase{"GalleryScene", Gallery},
                                         SteadyCase{"GalleryWithTimersAndFrameStreams", GalleryWithTimers},
                                         SteadyCase{"ObjectsSwitchedOnAndOffEveryFrame", SwitchedObjects},
                                         SteadyCase{"GalleryMovedAndTintedEveryFrame", GalleryRebuiltEveryFrame},
                                         SteadyCase{"PointerSweepingTheGallery", PointerSweepingTheGallery}),
                         [](const testing::TestParamInfo<SteadyCase>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace Velmora::Testing
