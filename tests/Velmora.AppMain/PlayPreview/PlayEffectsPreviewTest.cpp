#include <gtest/gtest.h>

#include <algorithm>

#include "Platform/Render/Image.h"
#include "Platform/Render3D/Camera.h"
#include "Platform/Render3D/Sprite3D.h"
#include "Platform/Scene/Transform.h"
#include "Velmora.AppMain/PlayPreviewHost.h"
#include "Velmora.Domain/Score/IScoreRepository.h"
#include "Velmora.Presentation/Play/Effects/NoteEffectPool.h"
#include "Velmora.Presentation/Play/Effects/NoteResultView.h"
#include "Velmora.Presentation/Play/Highway/NotesCamera.h"
#include "Velmora.Presentation/Play/Stage/StageView.h"

namespace Velmora::AppMain {
namespace {

using namespace Platform;
using Presentation::NoteEffectKind;

template <class T>
T* Find(HeadlessHost& host) {
    for (GameObject* root : host.GetScene().RootObjects()) {
        if (T* found = root->GetComponentInChildren<T>(true)) return found;
    }
    return nullptr;
}

int ObjectsUnder(const GameObject& object) {
    int count = 1;
    for (std::size_t i = 0; i < object.ChildCount(); ++i) count += ObjectsUnder(object.Child(i));
    return count;
}

// The preview's whole stage, autoplayed from where it starts to its last note: every burst and
// glow is one the pool made when the scene started; once the preview has caught up with the
// notes before its start (judged all together in its first frames, which no play does) none is
// refused, and at the end all are home again.
TEST(PlayEffectsPreview, AWholeAutoplayedStageReusesThePoolsEffects) {
    Testing::PlayPreviewHost preview({320, 180});
    HeadlessHost& host = preview.host;
    host.Step(2);
    auto* pool = Find<Presentation::NoteEffectPool>(host);
    ASSERT_NE(pool, nullptr);
    ASSERT_TRUE(pool->Filled());
    const int made = pool->CreatedCount();
    const int objects = ObjectsUnder(pool->Owner());
    EXPECT_GT(made, 0);
    EXPECT_LE(made, 8 * 32);

    const auto chart = host.GetEngine().ApplicationScope().Resolve<IScoreRepository>()->GetCurrentScore();
    ASSERT_NE(chart, nullptr);
    float last = 0.0f;
    for (const INoteGroup* group : chart->LongNotes()) last = std::max(last, group->End().ExactTime());
    // The preview starts 8.8 s into the chart, on a 60 Hz frame clock.
    const int frames = static_cast<int>((last - 8.8f + 2.0f) * 60.0f);
    host.Step(60);
    const int caughtUp = pool->DroppedCount();
    int mostLent = 0;
    for (int frame = 60; frame < frames; frame += 10) {
        host.Step(10);
        mostLent = std::max(mostLent, static_cast<int>(pool->DisplayParent()->ChildCount()));
        ASSERT_EQ(pool->CreatedCount(), made) << "frame " << frame;
    }
    EXPECT_GT(mostLent, 0);
    EXPECT_EQ(ObjectsUnder(pool->Owner()), objects);
    EXPECT_EQ(pool->DroppedCount(), caughtUp);
    for (std::size_t k = 0; k < Presentation::NoteEffectKindCount; ++k) {
        const auto kind = static_cast<NoteEffectKind>(k);
        EXPECT_EQ(pool->Available(kind), pool->Capacity(kind)) << Presentation::NoteEffectKindName(kind);
    }
}

int Brightness(std::uint32_t pixel) {
    return static_cast<int>((pixel >> 24) & 0xFF) + static_cast<int>((pixel >> 16) & 0xFF) +
           static_cast<int>((pixel >> 8) & 0xFF);
}

// Frame 256 of `velmora --scene PlayPreview --headless --frames 256`: a Perfect burst flares
// white-gold at the judgement point of the lane just hit, the label shows its gold "Perfect",
// and the first stage's own picture stands behind the highway.
TEST(PlayEffectsPreview, ABurstTheLabelAndTheStageShowAtKnownPixels) {
    Testing::PlayPreviewHost preview;
    HeadlessHost& host = preview.host;
    host.Step(256);

    auto* pool = Find<Presentation::NoteEffectPool>(host);
    ASSERT_NE(pool, nullptr);
    ASSERT_GT(pool->DisplayParent()->ChildCount(), 0u);
    const Camera* camera = Presentation::NotesCamera::Camera();
    ASSERT_NE(camera, nullptr);
    // The newest burst: the last one lent.
    const GameObject& burst = pool->DisplayParent()->Child(pool->DisplayParent()->ChildCount() - 1);
    const glm::vec3 at = camera->WorldToScreenPoint(burst.GetTransform().Position());
    int brightest = 0;
    for (int dy = -24; dy <= 24; dy += 4) {
        for (int dx = -24; dx <= 24; dx += 4)
            brightest =
                std::max(brightest, Brightness(host.PixelAt(static_cast<int>(at.x) + dx, static_cast<int>(at.y) + dy)));
    }
    EXPECT_GT(brightest, 690) << burst.Name() << " at " << at.x << "," << at.y;

    auto* label = Find<Presentation::NoteResultView>(host);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->image->Sprite(), "Play/Effects/JudgePerfect");
    // Somewhere along the word's middle row: its gold face (red and green high, blue lower).
    int gold = 0;
    for (int x = 480; x <= 800; x += 2) {
        const std::uint32_t pixel = host.PixelAt(x, 438);
        const int r = static_cast<int>((pixel >> 24) & 0xFF), g = static_cast<int>((pixel >> 16) & 0xFF),
                  b = static_cast<int>((pixel >> 8) & 0xFF);
        if (r > 220 && g > 150 && b < 200) ++gold;
    }
    EXPECT_GT(gold, 10);

    auto* stage = Find<Presentation::StageView>(host);
    ASSERT_NE(stage, nullptr);
    GameObject* art = stage->Owner().Find("StageBackground/Art");
    ASSERT_NE(art, nullptr);
    EXPECT_EQ(art->GetComponent<Sprite3D>()->picture, "Stages/001_background");
    // The first stage's dusk glows warm at its horizon, left of the highway.
    const std::uint32_t dusk = host.PixelAt(60, 520);
    EXPECT_GT((dusk >> 24) & 0xFF, (dusk >> 8) & 0xFF) << std::hex << dusk;
}

}  // namespace
}  // namespace Velmora::AppMain
