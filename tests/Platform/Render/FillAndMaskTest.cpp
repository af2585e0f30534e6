#include "Platform/Headless/HeadlessHost.h"
#include "Platform/Render/DrawList.h"
#include "Platform/Render/Image.h"
#include "Platform/Render/Painter.h"
#include "Platform/Render/RenderDevice.h"
#include "Platform/Render/SurfacePtr.h"
#include "Platform/Scene/RectTransform.h"
#include "Platform/Testing/UiBuilder.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Platform {
namespace {

using namespace UiBuilder;

constexpr Color kRed{1, 0, 0, 1};
constexpr std::uint32_t kRedPixel = 0xFF0000FF;
constexpr std::uint32_t kBlackPixel = 0x000000FF;

struct Probe {
    int x, y;
    bool filled;
};

class FillTest : public ::testing::Test {
protected:
    FillTest() : host({100, 60}) {
        host.Renderer().clearColor = Color::Black();
        canvas = &AddCanvas(host.GetScene(), "Canvas");
    }
    void ExpectProbes(const std::vector<Probe>& probes) {
        for (const Probe& p : probes) {
            EXPECT_EQ(host.PixelAt(p.x, p.y), p.filled ? kRedPixel : kBlackPixel) << p.x << ", " << p.y;
        }
    }
    HeadlessHost host;
    GameObject* canvas = nullptr;
};

// A 20 x 20 image at (0, 0); probes a few pixels away from the fan's edges.
TEST_F(FillTest, RadialFillsSweepFromTheirOrigin) {
    struct Case {
        const char* name;
        FillMethod method;
        FillOrigin origin;
        bool clockwise;
        float amount;
        std::vector<Probe> probes;
    };
    const Case cases[] = {
        {"360, a quarter from twelve o'clock",
         FillMethod::Radial360,
         FillOrigin::Start,
         true,
         0.25f,
         {{15, 5, true}, {5, 5, false}, {15, 15, false}, {5, 15, false}}},
        {"360, a half",
         FillMethod::Radial360,
         FillOrigin::Start,
         true,
         0.5f,
         {{15, 5, true}, {15, 15, true}, {5, 15, false}, {5, 5, false}}},
        {"360, past the lower-right corner",
         FillMethod::Radial360,
         FillOrigin::Start,
         true,
         0.45f,
         {{19, 19, true}, {14, 18, true}, {11, 18, false}, {6, 18, false}}},
        {"360, anticlockwise",
         FillMethod::Radial360,
         FillOrigin::Start,
         false,
         0.25f,
         {{5, 5, true}, {15, 5, false}, {5, 15, false}}},
        {"360, from six o'clock",
         FillMethod::Radial360,
         FillOrigin::End,
         true,
         0.25f,
         {{5, 15, true}, {15, 15, false}, {5, 5, false}}},
        {"360, all",
         FillMethod::Radial360,
         FillOrigin::Start,
         true,
         1.0f,
         {{0, 0, true},
          {19, 0, true},
          {19, 19, true},
          {0, 19, true},
          {10, 10, true},
          {5, 14, true},
          {14, 5, true},
          {3, 16, true},
          {14, 14, true}}},
        {"180 from the bottom edge, a half",
         FillMethod::Radial180,
         FillOrigin::Start,
         true,
         0.5f,
         {{5, 10, true}, {2, 1, true}, {15, 10, false}}},
        {"180 from the top edge, a half",
         FillMethod::Radial180,
         FillOrigin::End,
         true,
         0.5f,
         {{15, 10, true}, {5, 10, false}}},
        {"180 anticlockwise, a half",
         FillMethod::Radial180,
         FillOrigin::Start,
         false,
         0.5f,
         {{15, 10, true}, {5, 10, false}}},
        {"90 from the lower-left corner, a half",
         FillMethod::Radial90,
         FillOrigin::Start,
         true,
         0.5f,
         {{2, 5, true}, {8, 2, true}, {18, 15, false}, {15, 5, false}}},
        {"90 from the upper-right corner, a half",
         FillMethod::Radial90,
         FillOrigin::End,
         true,
         0.5f,
         {{18, 15, true}, {2, 5, false}}},
        {"90 all", FillMethod::Radial90, FillOrigin::Start, true, 1.0f, {{19, 0, true}, {0, 0, true}, {10, 10, true}}},
    };
    Image& image = AddBox(*canvas, "Timer", 0, 0, 20, 20, kRed);
    image.SetKind(ImageType::Filled);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        image.fillMethod = c.method;
        image.fillOrigin = c.origin;
        image.fillClockwise = c.clockwise;
        image.SetFillAmount(0.0f);
        image.SetFillAmount(c.amount);
        host.Step();
        ExpectProbes(c.probes);
    }
}

// A 40 x 10 bar turned a quarter round its centre (50, 30) stands 10 wide and 40 tall; what it
// fills turns with it.
TEST_F(FillTest, FillsOfATurnedImageTurnWithIt) {
    Image& bar = AddBox(*canvas, "Bar", 30, 25, 40, 10, kRed);
    RectTransform& rect = *bar.Owner().GetRectTransform();
    rect.SetPivot({0.5f, 0.5f});
    rect.SetAnchoredPosition({50, -30});
    rect.SetRotationZ(90);
    bar.SetKind(ImageType::Filled);
    bar.SetFillAmount(0.5f);
    host.Step();
    // The bar's left end is now at the bottom: the lower half is filled, nothing sideways.
    ExpectProbes({{50, 40, true}, {50, 48, true}, {50, 20, false}, {35, 30, false}, {65, 30, false}});

    // A square's first quarter from twelve o'clock (its upper right) turns to the upper left.
    rect.SetSizeDelta({20, 20});
    bar.fillMethod = FillMethod::Radial360;
    bar.SetFillAmount(0.25f);
    host.Step();
    ExpectProbes({{45, 25, true}, {55, 25, false}, {45, 35, false}, {55, 35, false}});

    // Half turned: the upper-right triangle of the square's quarter lies around the top corner.
    rect.SetRotationZ(45);
    host.Step();
    ExpectProbes({{48, 20, true}, {50, 35, false}});
}

// Painting a draw list straight onto a device, as the canvases do.
class MaskPaintTest : public ::testing::Test {
protected:
    MaskPaintTest() : device(RenderDevice::CreateHeadless({60, 60})), painter(device->Renderer()) {}
    std::uint32_t PixelAt(int x, int y) {
        const SurfacePtr surface(device->ReadPixels());
        auto* p = static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
        return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
    }
    void Paint(const DrawList& list) {
        device->Clear(Color::Black());
        list.Paint(painter);
        painter.PopAllClips();
    }
    static DrawCommand Fill(ScreenRect rect, Color color) {
        DrawCommand c;
        c.kind = DrawCommand::Kind::Fill;
        c.rect = rect;
        c.color = color;
        return c;
    }
    static DrawCommand Push(ScreenRect rect, std::optional<ScreenQuad> quad) {
        DrawCommand c;
        c.kind = DrawCommand::Kind::PushClip;
        c.rect = rect;
        c.quad = quad;
        return c;
    }
    static DrawCommand Pop() {
        DrawCommand c;
        c.kind = DrawCommand::Kind::PopClip;
        return c;
    }
    std::unique_ptr<RenderDevice> device;
    Painter painter;
};

// A 30 x 30 mask turned 45 degrees round (30, 30): a diamond reaching 21 pixels each way.
const ScreenQuad kDiamond{glm::vec2{30, 8.79f}, glm::vec2{51.21f, 30}, glm::vec2{30, 51.21f}, glm::vec2{8.79f, 30}};

TEST_F(MaskPaintTest, ATurnedMaskClipsToItsTurnedRectangle) {
    DrawList list;
    list.commands = {Push({15, 15, 30, 30}, kDiamond), Fill({0, 0, 60, 60}, kRed), Pop(),
                     Fill({0, 0, 4, 4}, Color(0, 0, 1, 1))};
    Paint(list);
    EXPECT_EQ(PixelAt(30, 30), kRedPixel);
    EXPECT_EQ(PixelAt(30, 11), kRedPixel);
    EXPECT_EQ(PixelAt(48, 30), kRedPixel);
    // Inside the mask's bounding box and its unturned rectangle, but outside the diamond.
    EXPECT_EQ(PixelAt(16, 16), kBlackPixel);
    EXPECT_EQ(PixelAt(44, 44), kBlackPixel);
    EXPECT_EQ(PixelAt(12, 12), kBlackPixel);
    // Outside the unturned rectangle but inside the diamond.
    EXPECT_EQ(PixelAt(30, 12), kRedPixel);
    EXPECT_EQ(PixelAt(2, 2), 0x0000FFFFu);
}

TEST_F(MaskPaintTest, TurnedAndPlainMasksNestAndTheirPicturesKeepTheirColours) {
    // A 40 x 1 picture, left half white and right half green, drawn inside a diamond that lies
    // inside a plain mask over the left two thirds. (SDL's software renderer places texture
    // coordinates to the texel, so the picture is wide enough for that not to show.)
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 40, 1, 32, SDL_PIXELFORMAT_RGBA32);
    auto* pixels = static_cast<std::uint32_t*>(surface->pixels);
    for (int x = 0; x < 40; ++x) {
        pixels[x] =
            x < 20 ? SDL_MapRGBA(surface->format, 255, 255, 255, 255) : SDL_MapRGBA(surface->format, 0, 255, 0, 255);
    }
    std::shared_ptr<Texture> texture = Texture::FromSurface(device->Renderer(), surface);
    SDL_FreeSurface(surface);
    DrawCommand picture;
    picture.kind = DrawCommand::Kind::Picture;
    picture.rect = {0, 0, 60, 60};
    picture.color = Color::White();
    picture.texture = texture;
    DrawList list;
    list.commands = {Push({0, 0, 40, 60}, std::nullopt), Push({15, 15, 30, 30}, kDiamond), picture, Pop(), Pop()};
    Paint(list);
    EXPECT_EQ(PixelAt(20, 30), 0xFFFFFFFFu);
    EXPECT_EQ(PixelAt(35, 30), 0x00FF00FFu);
    EXPECT_EQ(PixelAt(45, 30), kBlackPixel);  // in the diamond, outside the plain mask
    EXPECT_EQ(PixelAt(16, 16), kBlackPixel);
}

TEST_F(MaskPaintTest, FillsInsideATurnedMaskAreCutToo) {
    DrawCommand radial;
    radial.kind = DrawCommand::Kind::Filled;
    radial.rect = {0, 0, 60, 60};
    radial.color = kRed;
    radial.fillMethod = FillMethod::Radial360;
    radial.fillAmount = 0.5f;  // the right half
    DrawList list;
    list.commands = {Push({15, 15, 30, 30}, kDiamond), radial, Pop()};
    Paint(list);
    EXPECT_EQ(PixelAt(40, 30), kRedPixel);
    EXPECT_EQ(PixelAt(20, 30), kBlackPixel);
    EXPECT_EQ(PixelAt(56, 30), kBlackPixel);
}

}  // namespace
}  // namespace Platform
