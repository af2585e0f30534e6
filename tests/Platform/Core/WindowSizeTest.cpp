#include "Platform/Core/Display.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/Screen.h"
#include "Platform/Headless/HeadlessHost.h"
#include "Platform/Render/Image.h"
#include "Platform/Scene/RectTransform.h"
#include "Platform/Testing/UiBuilder.h"
#include "support/LogCapture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace Platform {
namespace {

using namespace UiBuilder;

SDL_Event SizeChanged(int width, int height) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    event.window.data1 = width;
    event.window.data2 = height;
    return event;
}

constexpr std::uint32_t kRedPixel = 0xFF0000FF;
constexpr std::uint32_t kBlackPixel = 0x000000FF;

// A 100 x 60 reference canvas with a box in its lower-right quarter, anchored there.
class WindowSizeTest : public ::testing::Test {
protected:
    WindowSizeTest() : host({100, 60}) {
        host.Renderer().clearColor = Color::Black();
        GameObject& canvas = AddCanvas(host.GetScene(), "Canvas", 0, 100, 60);
        Image& box = AddBox(canvas, "Corner", 0, 0, 50, 30, Color(1, 0, 0, 1));
        RectTransform& rect = *box.Owner().GetRectTransform();
        rect.SetAnchorMin({1, 0});
        rect.SetAnchorMax({1, 0});
        rect.SetPivot({1, 0});
        rect.SetAnchoredPosition({0, 0});
        host.Step();
    }
    HeadlessHost host;
};

TEST_F(WindowSizeTest, TheScreenTheDeviceAndTheCanvasesFollowASizeChange) {
    EXPECT_EQ(Screen::Main().Width(), 100);
    EXPECT_EQ(host.PixelAt(75, 45), kRedPixel);
    EXPECT_EQ(host.PixelAt(25, 15), kBlackPixel);

    int told = 0;
    auto s = Screen::Main().SizeChanged().Subscribe([&](const Foundation::Unit&) { ++told; });
    host.PushEvent(SizeChanged(200, 120));
    host.Step();
    EXPECT_EQ(told, 1);
    EXPECT_EQ(host.GetEngine().Device().OutputSize(), (PixelSize{200, 120}));
    EXPECT_EQ(Screen::Main().Width(), 200);
    EXPECT_EQ(Screen::Main().Height(), 120);
    Rect safe = Screen::Main().SafeArea();
    EXPECT_EQ(safe.size, glm::vec2(200, 120));
    EXPECT_EQ(safe.min, glm::vec2(0, 0));
    // Twice the reference size: the box is 100 x 60 pixels in the new lower-right quarter.
    EXPECT_FLOAT_EQ(Canvas::ScaleOf(host.Get("Canvas")), 2.0f);
    EXPECT_EQ(host.PixelAt(150, 90), kRedPixel);
    EXPECT_EQ(host.PixelAt(101, 61), kRedPixel);
    EXPECT_EQ(host.PixelAt(99, 59), kBlackPixel);
    EXPECT_EQ(host.PixelAt(199, 119), kRedPixel);
    EXPECT_EQ(host.Renderer().RaycastAll({150, 90}).size(), 1u);

    // Smaller and of another shape: the match between width and height decides the scale.
    host.PushEvent(SizeChanged(50, 60));
    host.Step();
    EXPECT_EQ(Screen::Main().Width(), 50);
    EXPECT_THROW(host.PixelAt(60, 10), std::out_of_range);
    float scale = Canvas::ScaleOf(host.Get("Canvas"));
    EXPECT_NEAR(scale, std::sqrt(0.5f), 1e-5f);
    int boxLeft = static_cast<int>(std::ceil(50 - 50 * scale));
    EXPECT_EQ(host.PixelAt(boxLeft + 1, 58), kRedPixel);
    EXPECT_EQ(host.PixelAt(boxLeft - 2, 58), kBlackPixel);
}

TEST_F(WindowSizeTest, AnImpossibleSizeIsLoggedAndTheOldOneKept) {
    Velmora::Testing::LogCapture log;
    host.PushEvent(SizeChanged(0, 40));
    host.Step();
    EXPECT_EQ(log.Count(Foundation::LogType::Exception), 1);
    EXPECT_EQ(host.GetEngine().Device().OutputSize(), (PixelSize{100, 60}));
    EXPECT_EQ(Screen::Main().Width(), 100);
    EXPECT_EQ(host.PixelAt(75, 45), kRedPixel);
}

// A window under SDL's dummy video driver, which has no GL: the window falls back to the
// software renderer, says so once in the log, and a resize of the window reaches the screen
// through the same event. (The offscreen driver would load the machine's GL driver, which keeps
// memory to the end of the run.)
TEST(WindowDeviceTest, SaysWhichRendererItChoseAndFollowsTheWindowsSize) {
    ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "the video driver is chosen when SDL's video starts";
    Velmora::Testing::LogCapture log;
    std::string driver = std::getenv("SDL_VIDEODRIVER") != nullptr ? std::getenv("SDL_VIDEODRIVER") : "";
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    EngineOptions options;
    options.size = {64, 32};
    options.vsync = false;
    auto engine = Engine::CreateWindowed(options);
    if (driver.empty()) {
        ::unsetenv("SDL_VIDEODRIVER");
    } else {
        ::setenv("SDL_VIDEODRIVER", driver.c_str(), 1);
    }
    const RendererInfo& info = engine->Device().Info();
    EXPECT_EQ(info.name, "software");
    EXPECT_FALSE(info.accelerated);
    EXPECT_FALSE(info.vsync);
    EXPECT_EQ(log.CountContaining("renderer: " + info.Describe()), 1);
    EXPECT_EQ(log.CountContaining("renderer: "), 1);
    EXPECT_EQ(Screen::Main().Width(), 64);

    // The window's own event, through SDL's queue and the frame loop, as a player's drag does.
    GameObject& canvas = AddCanvas(engine->Scenes().CreateScene("Main"), "Canvas", 0, 64, 32);
    engine->Step();
    SDL_SetWindowSize(engine->Device().Window(), 128, 64);
    engine->Step();
    EXPECT_EQ(engine->Device().OutputSize(), (PixelSize{128, 64}));
    EXPECT_EQ(Screen::Main().Width(), 128);
    EXPECT_EQ(Screen::Main().Height(), 64);
    EXPECT_FLOAT_EQ(Canvas::ScaleOf(canvas), 2.0f);
}

TEST(RendererInfoTest, DescribesNameKindAndVsync) {
    EXPECT_EQ((RendererInfo{"opengl", true, true}).Describe(), "opengl (accelerated, vsync on)");
    EXPECT_EQ((RendererInfo{"software", false, false}).Describe(), "software (not accelerated, vsync off)");
}

}  // namespace
}  // namespace Platform
