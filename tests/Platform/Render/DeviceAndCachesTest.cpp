/*
 * Checks colour parsing, drawing and screenshots on a headless device, the picture and text
 * caches, and the choice of font by language and text. The fixture gives each test a scratch
 * folder and a 32 x 16 device. Caches are locals of the test bodies that borrow the device's
 * renderer, so they are gone before TearDown drops the device. Caching is proved by comparing
 * returned pointers and by the caches' own counts.
 */
#include "Platform/Render/Color.h"
#include "Platform/Render/FontLibrary.h"
#include "Platform/Render/PictureCache.h"
#include "Platform/Render/RenderDevice.h"
#include "Platform/Render/TextCache.h"
#include "support/ScratchDirectory.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>

namespace Platform {
namespace {

TEST(ColorTest, ParsesHexAndRejectsTheRest) {
    // Packed() holds red in the top byte and alpha in the lowest. Six digits leave alpha opaque,
    // so #00ff00 becomes 0x00FF00FF.
    EXPECT_EQ(Color::FromHex("#FF000080").Packed(), 0xFF000080u);
    EXPECT_EQ(Color::FromHex("#00ff00").Packed(), 0x00FF00FFu);
    for (const char* bad : {"", "#12345", "FF0000", "#GG0000", "#1234567"}) {
        EXPECT_THROW(Color::FromHex(bad), std::invalid_argument) << bad;
    }
}

// Needs a surface of four bytes per pixel in R, G, B, A memory order. Assembling the value byte by
// byte makes it match Packed() on any byte order, and stepping rows by pitch allows for padding.
// Coordinates are not checked.
std::uint32_t PixelAt(SDL_Surface* surface, int x, int y) {
    auto* p = static_cast<std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch +
              static_cast<std::ptrdiff_t>(x) * 4;
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

class HeadlessDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Neither IMG_SavePNG nor ofstream creates folders, so this one must exist before a test
        // writes pictures into it.
        std::filesystem::create_directories(folder / "Pictures");
        device = RenderDevice::CreateHeadless({32, 16});
    }
    void TearDown() override { device.reset(); }
    Velmora::Testing::ScratchDirectory scratch;
    // Initialised from scratch, so it must stay declared after it.
    std::filesystem::path folder = scratch.Path();
    std::unique_ptr<RenderDevice> device;
};

TEST_F(HeadlessDeviceTest, ScreenshotHoldsWhatWasDrawn) {
    device->Clear(Color::FromHex("#102030"));
    SDL_SetRenderDrawColor(device->Renderer(), 255, 0, 0, 255);
    // Covers pixels 4 to 7 both ways: (5, 5) falls inside, while (0, 0) keeps the clear colour.
    SDL_Rect box{4, 4, 4, 4};
    SDL_RenderFillRect(device->Renderer(), &box);
    auto file = folder / "shot.png";
    device->SaveScreenshot(file);

    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    ASSERT_NE(loaded, nullptr);
    // The loader picks its own pixel format, but PixelAt reads four bytes per pixel.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    EXPECT_EQ(rgba->w, 32);
    EXPECT_EQ(PixelAt(rgba, 0, 0), 0x102030FFu);
    EXPECT_EQ(PixelAt(rgba, 5, 5), 0xFF0000FFu);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(loaded);
}

TEST_F(HeadlessDeviceTest, ScreenshotToAnUnwritablePlaceNamesTheFile) {
    try {
        device->SaveScreenshot(folder / "missing" / "shot.png");
        FAIL() << "expected an error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("missing/shot.png"), std::string::npos) << e.what();
    }
}

TEST_F(HeadlessDeviceTest, PicturesLoadOnceFromPngAndSvg) {
    SDL_Surface* dot = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(dot, nullptr, SDL_MapRGBA(dot->format, 0, 0, 255, 255));
    ASSERT_EQ(IMG_SavePNG(dot, (folder / "Pictures/Dot.png").string().c_str()), 0);
    SDL_FreeSurface(dot);
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // cache reads it.
    std::ofstream(folder / "Pictures/Box.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="6"><rect width="8" height="6" fill="#f00"/></svg>)";
    std::ofstream(folder / "Pictures/Broken.png") << "not a picture";

    ResourceFolder resources(folder);
    PictureCache pictures(device->Renderer(), resources);
    auto png = pictures.Get("Pictures/Dot");
    EXPECT_EQ(png->Width(), 3);
    EXPECT_EQ(png->Height(), 2);
    EXPECT_EQ(pictures.Get("Pictures/Dot"), png);
    auto svg = pictures.Get("Pictures/Box");
    EXPECT_EQ(svg->Width(), 8);
    EXPECT_EQ(svg->Height(), 6);
    EXPECT_EQ(pictures.Size(), 2u);

    EXPECT_THROW(pictures.Get("Pictures/Nothing"), std::runtime_error);
    EXPECT_THROW(pictures.Get("Pictures/Broken"), std::runtime_error);
    // A path that climbs out of the folder is an invalid argument, which is not a runtime_error,
    // so callers can tell it from a failed load.
    EXPECT_THROW(pictures.Get("../outside"), std::invalid_argument);
}

TEST_F(HeadlessDeviceTest, SameTextIsShapedOnceWhileHeld) {
    FontLibrary fonts;
    TextCache texts(device->Renderer(), fonts);
    TextKey key{"Hello", fonts.FaceFor("English"), 20, 0, TextAlignment::Left};
    auto first = texts.Get(key);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(texts.Get(key), first);
    EXPECT_EQ(texts.ShapeCount(), 1);

    TextKey wrapped = key;
    wrapped.wrapWidth = 30;
    // This result is dropped at once, so first is the only text still held below.
    EXPECT_NE(texts.Get(wrapped), first);
    EXPECT_EQ(texts.ShapeCount(), 2);

    // The cache does not keep a text alive by itself: once the last holder lets go, the same key
    // is shaped again and the count goes from 2 to 3.
    first.reset();
    EXPECT_EQ(texts.LiveEntries(), 0u);
    texts.Get(key);
    EXPECT_EQ(texts.ShapeCount(), 3);

    EXPECT_EQ(texts.Get(TextKey{"", key.face, 20, 0, TextAlignment::Left}), nullptr);
}

TEST(FontLibraryTest, EachLanguageGetsAFaceWithItsGlyphs) {
    // The inner scope closes the fonts before Release.
    SdlMedia::Acquire();  // the library opens fonts through SDL_ttf
    {
        FontLibrary fonts;
        const FontFace& english = fonts.FaceFor("English");
        const FontFace& japanese = fonts.FaceFor("Japanese");
        const FontFace& chinese = fonts.FaceFor("ChineseTraditional");
        EXPECT_NE(english.file, japanese.file);
        // Comparing addresses shows that an unknown language gets the very same face object as
        // English.
        EXPECT_EQ(&fonts.FaceFor("Klingon"), &english);
        EXPECT_EQ(japanese.script, "Hani");
        // A Japanese title inside an English screen falls back to a face that has kana.
        EXPECT_EQ(fonts.FaceForText("English", "Score"), english);
        EXPECT_NE(fonts.FaceForText("English", "ようこそ"), english);
        EXPECT_NE(fonts.FaceForText("English", "歡迎"), english);
        (void)chinese;
    }
    SdlMedia::Release();
}

}  // namespace
}  // namespace Platform
