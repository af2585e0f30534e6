#include <cstdint>
#include <cstdlib>

#include <gtest/gtest.h>

#include "GroupCharts.h"
#include "HighwayFixture.h"
#include "Platform/Render3D/Camera.h"
#include "Platform/Scene/RectTransform.h"
#include "Velmora.Presentation/Play/Highway/NoteGroupView.h"
#include "Velmora.Presentation/Play/Highway/NotesCamera.h"
#include "Velmora.Presentation/Play/Highway/NotesCameraAdjuster.h"
#include "Velmora.Presentation/Play/Highway/SlideNoteBehaviour.h"

namespace Velmora::Presentation::Testing {
namespace {

struct Rgb {
    int r, g, b;
};
Rgb Split(std::uint32_t pixel) {
    return {static_cast<int>((pixel >> 24) & 0xFF), static_cast<int>((pixel >> 16) & 0xFF),
            static_cast<int>((pixel >> 8) & 0xFF)};
}

// The shipped highway, fitted to a 1280x720 screen, with one slide held from lane 1 through a way
// point in lane 3 to its end in lane 4, drawn headless: the held point's face on the judgement
// line halfway between lanes 1 and 3 in the slide's face, the slide's mint band running from it towards the way point,
// and the plain floor beside it.
TEST(HeldSlideScreenshot, TheHeldPointAndItsBandAreDrawnAtKnownPixels) {
    Platform::HeadlessHost host({1280, 720});
    auto& types = Platform::TypeRegistry::Default();
    Platform::RegisterRenderTypes(types);
    Platform::RegisterRender3DTypes(types);
    RegisterHighwayTypes(types);
    Platform::TemplateLoader loader{Platform::ResourceFolder(Platform::ResourceFolder::DefaultRoot())};
    Platform::GameObject& highwayObject = host.GetScene().AddRoot(loader.Instantiate("Play/Highway"));
    Platform::GameObject& frame = host.GetScene().AddRoot(loader.Instantiate("Play/HighwayFrame"));
    auto* adjuster = highwayObject.GetComponentInChildren<NotesCameraAdjuster>();
    ASSERT_NE(adjuster, nullptr);
    adjuster->uiCenter = frame.Find("UICenter")->GetRectTransform();
    adjuster->uiLeft = frame.Find("UILeft")->GetRectTransform();
    host.Step();

    auto presenter = std::make_shared<ChartPresenter>();
    presenter->chart = MakeGroupChart({{{1, 2.0f, 1}, {3, 2.6f, 2}, {4, 3.2f, 3}}});
    auto time = std::make_shared<SetTime>();
    auto recorder = std::make_shared<Recorder>();
    auto* scoreView = highwayObject.GetComponentInChildren<ScoreView>();
    ASSERT_NE(scoreView, nullptr);
    ScoreViewController highway(ScoreViewController::Services{
        *scoreView, presenter, time, recorder, recorder,
        std::shared_ptr<const ScoreViewSettings>(loader.LoadSettings<ScoreViewSettings>("Play/ScoreViewSettings")),
        std::shared_ptr<const Platform::GameObject>(loader.Instantiate("Play/NoteGroupView"))});
    highway.Initialize();
    highway.Activate();
    const auto tick = [&](float t) {
        time->now = t;
        highway.Tick();
        host.Step();
    };
    tick(1.0f);
    presenter->chart->LongNotes()[0]->Notes()[0]->SetResult(NoteResult::Perfect);
    tick(2.0f);
    tick(2.3f);

    const Platform::Camera* camera = NotesCamera::Camera();
    ASSERT_NE(camera, nullptr);
    NoteGroupView* view = highway.Groups()[0]->View();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->Band(), view->slideLineRenderer);
    const auto& points = view->BandPoints();
    ASSERT_EQ(points.size(), 3u);
    // Halfway from lane 1 (x -1.5) to lane 3 (x 0.5), on the judgement line.
    EXPECT_NEAR(points[0].x, -0.5f, 1e-4f);
    EXPECT_NEAR(points[0].z, 0.0f, 1e-4f);

    const auto pixelAt = [&](const glm::vec3& world) {
        const glm::vec3 at = camera->WorldToScreenPoint(world);
        return Split(host.PixelAt(static_cast<int>(at.x), static_cast<int>(at.y)));
    };
    if (const char* keep = std::getenv("VELMORA_KEEP_SCREENSHOT")) host.SaveScreenshot(keep);
    const Rgb held = pixelAt(points[0]);
    // The slide's own face, mint, not the floor's blue.
    EXPECT_GT(held.g, held.r + 80) << held.r << " " << held.g << " " << held.b;
    EXPECT_GT(held.g, 150);
    // On the band, between the held point and the way point, off its white core: mint.
    const glm::vec3 along = points[0] + (points[1] - points[0]) * 0.15f + glm::vec3(0.2f, 0.0f, 0.0f);
    const Rgb band = pixelAt(along);
    EXPECT_GT(band.g, band.r + 50) << band.r << " " << band.g << " " << band.b;
    EXPECT_GT(band.g, 120);
    // Across the highway from it, the floor is dark and not mint.
    const Rgb floor = pixelAt({2.5f, 0.0f, points[0].z + (points[1].z - points[0].z) * 0.15f});
    EXPECT_LT(floor.g, band.g - 40) << floor.r << " " << floor.g << " " << floor.b;
}

}  // namespace
}  // namespace Velmora::Presentation::Testing
