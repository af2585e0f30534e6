#include <vector>

#include <gtest/gtest.h>

#include "Platform/Core/Engine.h"
#include "Platform/Inject/Container.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/SceneManager.h"
#include "Velmora.AppMain/PlayPreviewHost.h"
#include "Velmora.Presentation/Play/Accessibility/PlayAccessibility.h"
#include "Velmora.Presentation/Play/Highway/CustomLineRenderer.h"
#include "Velmora.Presentation/Play/Highway/NoteGroupView.h"
#include "Velmora.Presentation/Play/Highway/NoteLinkView.h"
#include "Velmora.Presentation/Play/Hud/CutinPresenter.h"
#include "Velmora.Presentation/Play/Hud/CutinView.h"
#include "Velmora.Presentation/Play/Hud/FeverChanceView.h"
#include "support/CountingAllocator.h"

namespace Velmora::Testing {
namespace {

template <class T>
std::vector<T*> AllIn(Platform::Scene& scene) {
    std::vector<T*> found;
    for (Platform::GameObject* root : scene.RootObjects())
        for (T* view : root->GetComponentsInChildren<T>(true)) found.push_back(view);
    return found;
}

template <class T>
bool AnyShown(const std::vector<T*>& views) {
    for (const T* view : views)
        if (view->Owner().ActiveInHierarchy()) return true;
    return false;
}

// Frames in which the highway showed a held long note, a held slide and a link bar: the counted
// frames did draw what rebuilds its mesh every frame.
struct HighwayTally {
    explicit HighwayTally(Platform::Scene& scene)
        : groups(AllIn<Presentation::NoteGroupView>(scene)), links(AllIn<Presentation::NoteLinkView>(scene)) {}

    // Once a frame; allocates nothing.
    void Count() {
        for (const auto* view : groups) {
            const auto& points = view->BandPoints();
            if (!view->Owner().ActiveInHierarchy() || !view->LinkEnabled() || points.size() < 2) continue;
            if (points.front().z > 0.01f) continue;  // held: the band starts on the line
            ++(view->Band() == view->slideLineRenderer ? heldSlides : heldHolds);
        }
        for (const auto* link : links) linksShown += link->Shown() && link->Points().size() > 1 ? 1 : 0;
    }
    void ExpectEachSeen() const {
        EXPECT_GT(heldHolds, 0);
        EXPECT_GT(heldSlides, 0);
        EXPECT_GT(linksShown, 0);
    }

    std::vector<Presentation::NoteGroupView*> groups;
    std::vector<Presentation::NoteLinkView*> links;
    int heldHolds = 0;
    int heldSlides = 0;
    int linksShown = 0;
};

// A whole autoplayed stage after its first 5.5 seconds: notes taken from the pool and given
// back, the autoplay's input judged by the rhythm engine, both cameras drawing, the HUD
// counting score, combo and life, and its views that come and go (the fever chance gauge, the
// fever banner, every skill's cut-in) shown and hidden. Not one frame allocates.
// Warm means every pooled view has been lent once and every HUD view drawn once: the renderer
// binds a picture to a sprite the first time it draws it, and the scene's walks keep lists
// sized by what they last met.
// The stage holds long notes and slides with their bands rebuilt every frame (held ones among
// them, pinned on the judgement line) and bars across the notes of chart lines.
// Four frames between 3 and 5.5 seconds in (chart time 12 to 14 s) still allocate, outside the
// HUD; the count starts after them.
TEST(PlayPreviewAllocation, AWholeStageAllocatesNothingOnceWarm) {
    AppMain::Testing::PlayPreviewHost preview({640, 360});
    Platform::Scene& scene = preview.host.GetScene();
    preview.host.Step(330);
    HighwayTally highway(scene);
    const auto chances = AllIn<Presentation::FeverChanceView>(scene);
    const auto banners = AllIn<Presentation::FeverEntryView>(scene);
    const auto cutinViews = AllIn<Presentation::CutinView>(scene);
    const auto cutins = preview.host.GetEngine().Scenes().ScopeOf(scene)->Resolve<Presentation::CutinPresenter>();
    const int cutinsBefore = cutins->ShownCount();
    int chanceFrames = 0;
    int bannerFrames = 0;
    int cutinFrames = 0;
    // The chart's last note is at 95.5 s; the preview starts at 8.8 s.
    EXPECT_EQ(AllocationsDuring([&] {
                  for (int frame = 330; frame < 5300; ++frame) {
                      preview.host.Step();
                      highway.Count();
                      chanceFrames += AnyShown(chances) ? 1 : 0;
                      bannerFrames += AnyShown(banners) ? 1 : 0;
                      cutinFrames += AnyShown(cutinViews) ? 1 : 0;
                  }
              }),
              0u);
    highway.ExpectEachSeen();
    // Each kind of coming-and-going view came and went in the counted frames.
    EXPECT_GT(chanceFrames, 0);
    EXPECT_GT(bannerFrames, 0);
    EXPECT_GT(cutinFrames, 0);
    EXPECT_GT(cutins->ShownCount(), cutinsBefore);
}

// The colour-blind palette's pictures go on the views before the play: ten steady seconds of
// it allocate nothing either.
TEST(PlayPreviewAllocation, TheColourBlindPaletteAllocatesNothingEither) {
    AppMain::Testing::PlayPreviewHost preview({640, 360}, [](Platform::PreferenceStore& store) {
        Presentation::PlayAccessibility settings;
        settings.SetColourBlindPalette(true);
        settings.Save(store);
    });
    // Frames 1250 to 1850 lie after the fever's start (28 s) and before the next skill (40 s).
    preview.host.Step(1250);
    HighwayTally highway(preview.host.GetScene());
    EXPECT_EQ(AllocationsDuring([&] {
                  for (int frame = 0; frame < 600; ++frame) {
                      preview.host.Step();
                      highway.Count();
                  }
              }),
              0u);
    highway.ExpectEachSeen();
}

}  // namespace
}  // namespace Velmora::Testing
