#include <vector>

#include <gtest/gtest.h>

#include "Platform/Scene/GameObject.h"
#include "Velmora.AppMain/PlayPreviewHost.h"
#include "Velmora.Presentation/Play/Accessibility/PlayAccessibility.h"
#include "Velmora.Presentation/Play/Highway/CustomLineRenderer.h"
#include "Velmora.Presentation/Play/Highway/NoteGroupView.h"
#include "Velmora.Presentation/Play/Highway/NoteLinkView.h"
#include "support/CountingAllocator.h"

namespace Velmora::Testing {
namespace {

// The highway in play: notes taken from the pool and given back, the autoplay's input judged by
// the rhythm engine, both cameras drawing, the HUD counting score, combo and life. Once warm,
// ten seconds of frames allocate nothing.
// Warm means every pooled view has been lent once: the renderer binds a picture to a sprite
// the first time it draws it, and the scene's walks keep lists sized by what they last met.
// The ten seconds hold a long note and a slide with their bands rebuilt every frame (held ones
// among them, pinned on the judgement line) and bars across the notes of chart lines. The same
// holds on the colour-blind palette, whose pictures go on the views before the play.
class PlayPreviewAllocation : public ::testing::TestWithParam<bool> {};

TEST_P(PlayPreviewAllocation, SixHundredSteadyFramesAllocateNothing) {
    const bool colourBlind = GetParam();
    AppMain::Testing::PlayPreviewHost preview({640, 360}, [colourBlind](Platform::PreferenceStore& store) {
        Presentation::PlayAccessibility settings;
        settings.SetColourBlindPalette(colourBlind);
        settings.Save(store);
    });
    // Frames 1250 to 1850 lie after the fever's start (28 s) and before the next skill (40 s).
    preview.host.Step(1250);
    std::vector<Presentation::NoteGroupView*> groups;
    std::vector<Presentation::NoteLinkView*> links;
    for (Platform::GameObject* root : preview.host.GetScene().RootObjects()) {
        for (auto* view : root->GetComponentsInChildren<Presentation::NoteGroupView>(true)) groups.push_back(view);
        for (auto* view : root->GetComponentsInChildren<Presentation::NoteLinkView>(true)) links.push_back(view);
    }
    int heldHolds = 0;
    int heldSlides = 0;
    int linksShown = 0;
    EXPECT_EQ(AllocationsDuring([&] {
                  for (int frame = 0; frame < 600; ++frame) {
                      preview.host.Step();
                      for (const auto* view : groups) {
                          const auto& points = view->BandPoints();
                          if (!view->Owner().ActiveInHierarchy() || !view->LinkEnabled() || points.size() < 2) continue;
                          if (points.front().z > 0.01f) continue;  // held: the band starts on the line
                          ++(view->Band() == view->slideLineRenderer ? heldSlides : heldHolds);
                      }
                      for (const auto* link : links) linksShown += link->Shown() && link->Points().size() > 1 ? 1 : 0;
                  }
              }),
              0u);
    EXPECT_GT(heldHolds, 0);
    EXPECT_GT(heldSlides, 0);
    EXPECT_GT(linksShown, 0);
}

INSTANTIATE_TEST_SUITE_P(Palettes, PlayPreviewAllocation, ::testing::Bool(),
                         [](const auto& param) { return param.param ? "ColourBlind" : "Default"; });

// The HUD's views that come and go (the fever chance gauge closing at 24 s, the fever banner
// and a skill cut-in at 28 s) are made from their templates when they happen; every other frame
// of the stretch around them allocates nothing.
TEST(PlayPreviewHudViews, OnlyTheFramesThatShowOrDropAHudViewAllocate) {
    AppMain::Testing::PlayPreviewHost preview({640, 360});
    preview.host.Step(900);
    int framesThatAllocated = 0;
    for (int frame = 0; frame < 600; ++frame) {
        if (AllocationsDuring([&] { preview.host.Step(1); }) > 0) ++framesThatAllocated;
    }
    // Gauge closed and gone; banner and cut-in shown, and each of them gone again.
    EXPECT_LE(framesThatAllocated, 8);
}

}  // namespace
}  // namespace Velmora::Testing
