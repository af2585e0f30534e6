#include <gtest/gtest.h>

#include <cstdlib>

#include "Platform/Render3D/Camera.h"
#include "Platform/Scene/Transform.h"
#include "Velmora.AppMain/PlayPreviewHost.h"
#include "Velmora.Domain/Score/IScoreRepository.h"
#include "Velmora.Presentation/Play/Highway/NoteView.h"
#include "Velmora.Presentation/Play/Highway/NotesCamera.h"
#include "Velmora.Presentation/Play/Highway/ScoreView.h"

namespace Velmora::AppMain {
namespace {

using namespace Platform;

bool Near(std::uint32_t got, std::uint32_t want, int tolerance) {
    for (int shift : {24, 16, 8}) {
        if (std::abs(static_cast<int>((got >> shift) & 0xFF) - static_cast<int>((want >> shift) & 0xFF)) > tolerance) {
            return false;
        }
    }
    return true;
}

// Frame 300 of the preview, as `velmora --scene PlayPreview --headless --frames 300` saves it:
// the judgement line across the lanes, the sky beside the highway, and every shown note drawn
// in its colour where its camera puts it; then the autoplay's judgements.
TEST(PlayPreview, MidPlayTheHighwayShowsItsLineLanesAndNotesAtKnownPixels) {
    Testing::PlayPreviewHost preview;
    HeadlessHost& host = preview.host;
    host.Step(300);

    EXPECT_TRUE(Near(host.PixelAt(640, 576), 0xFFD45CFF, 40)) << std::hex << host.PixelAt(640, 576);  // the line's gold
    EXPECT_TRUE(Near(host.PixelAt(20, 300), 0x0E1130FF, 24)) << std::hex << host.PixelAt(20, 300);    // the sky
    EXPECT_TRUE(Near(host.PixelAt(1260, 300), 0x0E1130FF, 24));
    // The lanes' outer edges are cyan at the line's height.
    const Camera* camera = Presentation::NotesCamera::Camera();
    ASSERT_NE(camera, nullptr);
    const glm::vec3 leftEdge = camera->WorldToScreenPoint({-3.0f, 0.0f, 4.0f});
    EXPECT_TRUE(Near(host.PixelAt(static_cast<int>(leftEdge.x), static_cast<int>(leftEdge.y)), 0x5CE1FFFF, 60))
        << std::hex << host.PixelAt(static_cast<int>(leftEdge.x), static_cast<int>(leftEdge.y));

    // Mid-play: several notes on their way, each drawn where it stands.
    int shown = 0;
    for (GameObject* root : host.GetScene().RootObjects()) {
        for (auto* note : root->GetComponentsInChildren<Presentation::NoteView>()) {
            const glm::vec3 at = camera->WorldToScreenPoint(note->GetTransform().Position());
            if (at.y < 200.0f || at.y > 700.0f) continue;  // far ones are too small to probe
            ++shown;
            const std::uint32_t pixel = host.PixelAt(static_cast<int>(at.x), static_cast<int>(at.y) - 1);
            // Bright: a note's face, not the dark floor beneath it.
            const int brightness = static_cast<int>((pixel >> 24) & 0xFF) + static_cast<int>((pixel >> 16) & 0xFF) +
                                   static_cast<int>((pixel >> 8) & 0xFF);
            EXPECT_GT(brightness, 360) << note->Owner().Path() << std::hex << " " << pixel;
        }
    }
    EXPECT_GE(shown, 2);

    // Five seconds on, every note of the stretch played is judged Perfect by the autoplay, and
    // the views of the notes gone by are back in the pool while new ones are on their way.
    host.Step(300);
    const auto chart = host.GetEngine().ApplicationScope().Resolve<IScoreRepository>()->GetCurrentScore();
    ASSERT_NE(chart, nullptr);
    int judged = 0;
    for (const INoteGroup* group : chart->LongNotes()) {
        for (const INote* note : group->Notes()) {
            if (note->ExactTime() < 9.5f || note->ExactTime() > 18.5f) continue;
            ++judged;
            EXPECT_EQ(note->Result(), NoteResult::Perfect) << note->ExactTime() << " lane " << note->LaneIndex();
        }
    }
    EXPECT_GT(judged, 15);
    auto* view = host.GetScene().RootObjects().front()->GetComponentInChildren<Presentation::ScoreView>(true);
    ASSERT_NE(view, nullptr);
    EXPECT_LE(view->PoolSize(), 40);
    EXPECT_LT(view->FreeCount(), view->PoolSize());
}

}  // namespace
}  // namespace Velmora::AppMain
