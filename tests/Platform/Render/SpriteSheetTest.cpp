/*
 * Writes a small sheet of known colours into a scratch folder, draws images from it in a headless
 * host and compares single pixels with what each drawing mode should leave there. The picture and
 * its JSON must be on disk before the host starts, and a Step must run before pixels or reported
 * problems are read. The parser is tested apart from this, on strings and a given picture size.
 * The last test walks the real resource folder instead of the scratch one.
 */
#include "Platform/Headless/HeadlessHost.h"
#include "Platform/Render/Image.h"
#include "Platform/Render/PictureCache.h"
#include "Platform/Render/RenderDevice.h"
#include "Platform/Render/SpriteSheet.h"
#include "Platform/Scene/RectTransform.h"
#include "Platform/Testing/UiBuilder.h"
#include "support/ScratchDirectory.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

namespace Platform {
namespace {

using namespace UiBuilder;

// Packed with red in the highest byte and alpha in the lowest, the order in which WriteSheet takes
// them apart and PixelAt's results are compared: 0xFF0000FF is opaque red.
constexpr std::uint32_t kRed = 0xFF0000FF;
constexpr std::uint32_t kGreen = 0x00FF00FF;
constexpr std::uint32_t kBlue = 0x0000FFFF;
constexpr std::uint32_t kYellow = 0xFFFF00FF;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kBlack = 0x000000FF;

// A 12 x 12 sheet: "Frame" (9 x 9 at the top-left, 3-pixel borders: red corners, green edges,
// blue centre), "Dot" (3 x 3 yellow beside it) and "Bars" (4 x 3 below: red, white, black, red,
// with 1-pixel borders left and right), the rest transparent.
void WriteSheet(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder / "Sheets");
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 12, 12, 32, SDL_PIXELFORMAT_RGBA32);
    // RGBA32 means the bytes lie in memory as red, green, blue, alpha on any machine, so they are
    // stored one by one and not as a whole integer. Rows are stepped by pitch because SDL may pad
    // them.
    auto set = [&](int x, int y, std::uint32_t rgba) {
        auto* p = static_cast<std::uint8_t*>(picture->pixels) + y * picture->pitch + x * 4;
        p[0] = static_cast<std::uint8_t>(rgba >> 24);
        p[1] = static_cast<std::uint8_t>(rgba >> 16);
        p[2] = static_cast<std::uint8_t>(rgba >> 8);
        p[3] = static_cast<std::uint8_t>(rgba);
    };
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 9; ++x) {
            // In both bands is a corner, in one an edge, in none the centre: (1, 1) is red, (4, 1)
            // green and (4, 4) blue.
            bool edgeX = x < 3 || x >= 6;
            bool edgeY = y < 3 || y >= 6;
            set(x, y, edgeX && edgeY ? kRed : edgeX || edgeY ? kGreen : kBlue);
        }
    }
    for (int y = 0; y < 3; ++y) {
        for (int x = 9; x < 12; ++x) set(x, y, kYellow);
        const std::uint32_t bars[4] = {kRed, kWhite, kBlack, kRed};
        for (int x = 0; x < 4; ++x) set(x, 9 + y, bars[x]);
    }
    // A failed ASSERT returns from the function it stands in, which is why WriteSheet returns
    // void. The tests would then run without the JSON and fail as well.
    ASSERT_EQ(IMG_SavePNG(picture, (folder / "Sheets/Test.png").string().c_str()), 0);
    SDL_FreeSurface(picture);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the host can read it.
    std::ofstream(folder / "Sheets/Test.sheet.json") << R"({"sprites": {
        "Frame": {"rect": [0, 0, 9, 9], "border": [3, 3, 3, 3]},
        "Dot": {"rect": [9, 0, 3, 3], "pivot": [0.5, 0]},
        "Bars": {"rect": [0, 9, 4, 3], "border": [1, 0, 1, 0]}
    }})";
}

class SpriteSheetTest : public ::testing::Test {
protected:
    // The comma expression writes the files first and then yields the size, so the sheet exists by
    // the time the host is constructed on the folder.
    SpriteSheetTest() : host((WriteSheet(scratch.Path()), PixelSize{100, 60}), scratch.Path()) {
        // Pixels that nothing covers read as kBlack; the tests use this to show that an image drew
        // nothing there.
        host.Renderer().clearColor = Color::Black();
        canvas = &AddCanvas(host.GetScene(), "Canvas");
    }
    // The tint is white so that the sprite's own colours reach the screen unchanged and can be
    // compared exactly.
    Image& AddSprite(std::string name, float x, float y, float w, float h, std::string sprite,
                     ImageType type = ImageType::Simple) {
        Image& image = AddBox(*canvas, std::move(name), x, y, w, h, Color::White());
        image.SetSprite(std::move(sprite));
        image.SetKind(type);
        return image;
    }
    // Must stay declared before host: the host's initializer uses its path, and in destruction the
    // host goes before the folder.
    Velmora::Testing::ScratchDirectory scratch;
    HeadlessHost host;
    // Points into the host's scene. A test that clears the scene must set it again before calling
    // AddSprite.
    GameObject* canvas = nullptr;
};

TEST_F(SpriteSheetTest, ImagesShowTheirSpriteFromTheOneTexture) {
    AddSprite("Dot", 0, 0, 10, 10, "Sheets/Test#Dot");
    AddSprite("Frame", 20, 0, 18, 18, "Sheets/Test#Frame");
    Image& whole = AddSprite("Whole", 40, 0, 12, 12, "Sheets/Test");
    host.Step();
    EXPECT_TRUE(host.Renderer().Problems().empty()) << host.Renderer().Problems().front();
    // Three images name the same picture, two of them by sprite, and share one cache entry.
    EXPECT_EQ(host.Renderer().Pictures().Size(), 1u);
    EXPECT_EQ(host.PixelAt(1, 1), kYellow);
    EXPECT_EQ(host.PixelAt(8, 8), kYellow);
    // Stretched twice: a 6-pixel red corner, then green, with blue in the middle.
    EXPECT_EQ(host.PixelAt(21, 1), kRed);
    // 9 pixels into an image drawn at twice its size is column 4 of the sprite, past the 3-pixel
    // corner; row 1 is still in the top edge.
    EXPECT_EQ(host.PixelAt(29, 1), kGreen);
    EXPECT_EQ(host.PixelAt(29, 9), kBlue);
    // Without a name the whole picture shows, the dot at its upper right.
    EXPECT_EQ(host.PixelAt(50, 1), kYellow);

    // Changed after a frame has been drawn, so this also checks that a new sprite and a new aspect
    // setting take effect on a living image.
    whole.preserveAspect = true;
    whole.SetSprite("Sheets/Test#Bars");
    host.Step();
    // 4 x 3 kept in a 12 x 12 rectangle: 12 x 9, centred.
    EXPECT_EQ(host.PixelAt(41, 0), kBlack);
    // Each bar is now 3 pixels wide: x 41 is 1 pixel in, on the red bar, and x 44 is 4 in, on the
    // white one. Row 0 above was left empty by the centring.
    EXPECT_EQ(host.PixelAt(41, 5), kRed);
    EXPECT_EQ(host.PixelAt(44, 5), kWhite);
}

TEST_F(SpriteSheetTest, AMissingSheetOrNameIsReportedWithTheObjectAndTheFile) {
    std::ofstream(scratch.Path() / "Sheets/Lonely.png") << "";
    // A valid picture with no .sheet.json beside it, so that asking it for a named sprite fails on
    // the sheet and not on the picture.
    std::filesystem::copy_file(scratch.Path() / "Sheets/Test.png", scratch.Path() / "Sheets/Plain.png");
    AddSprite("Unknown", 0, 0, 10, 10, "Sheets/Test#Nope");
    AddSprite("NoSheet", 10, 0, 10, 10, "Sheets/Plain#Dot");
    host.Step();
    // One problem for each broken image, in the order they were added. Step itself does not throw.
    ASSERT_EQ(host.Renderer().Problems().size(), 2u);
    EXPECT_EQ(host.Renderer().Problems()[0], "Canvas/Unknown: Sheets/Test.sheet.json: no sprite named \"Nope\"");
    EXPECT_EQ(host.Renderer().Problems()[1], "Canvas/NoSheet: not found : Sheets/Plain.sheet.json");
    // Inside the rectangle of "Unknown": an image whose sprite cannot be found draws nothing, not
    // a white box.
    EXPECT_EQ(host.PixelAt(5, 5), kBlack);
}

// Parse is given the text, the name to use in messages and the picture's size, so no files are
// needed here.
TEST(SpriteSheetParseTest, ReadsSpritesAndNamesWhatIsWrong) {
    SpriteSheet sheet = SpriteSheet::Parse(
        R"({"sprites": {"A": {"rect": [1, 2, 3, 4], "pivot": [0, 1], "border": [1, 1, 1, 2]}, "B": {"rect": [0, 0, 8, 8]}}})",
        "S.sheet.json", 8, 8);
    ASSERT_EQ(sheet.Size(), 2u);
    const SpriteFrame* a = sheet.Find("A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->rect, (ScreenRect{1, 2, 3, 4}));
    EXPECT_EQ(a->pivot, glm::vec2(0, 1));
    EXPECT_EQ(a->border, (SpriteBorder{1, 1, 1, 2}));
    // "B" gives only its rect, which shows the defaults: a pivot at the centre and no border.
    EXPECT_EQ(sheet.Find("B")->pivot, glm::vec2(0.5f, 0.5f));
    EXPECT_TRUE(sheet.Find("B")->border.IsZero());
    // An unknown name gives null, not an exception; the caller has to check.
    EXPECT_EQ(sheet.Find("C"), nullptr);

    struct Case {
        const char* text;
        const char* message;
    };
    // Each message is a fragment that must occur in the error. A rect of [0, 0, 9, 1] ends at x 9
    // in a picture 8 wide, and an empty rect is refused like one outside. Borders of 2 and 3 need
    // 5 pixels in a sprite 4 wide. 1e999 is too large for a double and counts as bad JSON.
    const Case cases[] = {
        {"not json", "S.sheet.json: not JSON"},
        {"[]", "S.sheet.json: expected an object with \"sprites\""},
        {"{}", "S.sheet.json: \"sprites\" is missing"},
        {R"({"sprite": {}})", "S.sheet.json: unknown key \"sprite\""},
        {R"({"sprites": {"A": {"pivot": [0, 0]}}})", "S.sheet.json: sprite \"A\": \"rect\" is missing"},
        {R"({"sprites": {"A": {"rect": [0, 0, 9, 1]}}})",
         "S.sheet.json: sprite \"A\": \"rect\" must lie inside the 8 x 8 picture"},
        {R"({"sprites": {"A": {"rect": [-1, 0, 2, 2]}}})", "must lie inside"},
        {R"({"sprites": {"A": {"rect": [0, 0, 0, 2]}}})", "must lie inside"},
        {R"({"sprites": {"A": {"rect": [0, 0, 2]}}})", "sprite \"A\": \"rect\": expected an array of 4 numbers"},
        {R"({"sprites": {"A": {"rect": [0, 0, "2", 2]}}})", "\"rect\": expected an array of numbers"},
        {R"({"sprites": {"A": {"rect": [0, 0, 4, 4], "border": [2, 0, 3, 0]}}})",
         "sprite \"A\": \"border\" must be positive and fit inside the sprite"},
        {R"({"sprites": {"A": {"rect": [0, 0, 4, 4], "border": [-1, 0, 0, 0]}}})", "\"border\" must be positive"},
        {R"({"sprites": {"A": {"rect": [0, 0, 4, 4], "boder": [1, 1, 1, 1]}}})", "sprite \"A\": unknown key \"boder\""},
        {R"({"sprites": {"A": {"rect": [0, 0, 1e999, 4]}}})", "S.sheet.json: not JSON"},
        {R"({"sprites": {"A": 3}})", "sprite \"A\": expected an object"},
        {R"({"sprites": [1]})", "\"sprites\" must be an object of sprites by name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            (void)SpriteSheet::Parse(c.text, "S.sheet.json", 8, 8);
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << "expected an error";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

// Nine-slice: corners keep their size, edges and centre stretch; borders that do not fit
// shrink in proportion; a hollow centre leaves a frame.
TEST_F(SpriteSheetTest, SlicedImagesKeepTheirCornersAtEverySize) {
    struct Probe {
        int x, y;
        std::uint32_t colour;
    };
    struct Case {
        const char* name;
        float width, height;
        bool fillCenter;
        std::vector<Probe> probes;  // from the image's top-left corner
    };
    // At 30 x 20 the 3-pixel borders leave the centre columns 3 to 26 and rows 3 to 16, so the
    // probes sit on both sides of each change. At 4 x 10 only the width is short: (1, 2) is still
    // red because the top border keeps its 3 rows, and (4, 5) is the first column outside the
    // image.
    const Case cases[] = {
        {"large",
         30,
         20,
         true,
         {{0, 0, kRed},
          {2, 2, kRed},
          {3, 0, kGreen},
          {26, 1, kGreen},
          {27, 0, kRed},
          {29, 19, kRed},
          {1, 10, kGreen},
          {15, 10, kBlue},
          {3, 3, kBlue},
          {26, 16, kBlue}}},
        {"hollow", 30, 20, false, {{0, 0, kRed}, {15, 1, kGreen}, {15, 10, kBlack}, {3, 3, kBlack}}},
        {"exactly the borders", 6, 6, true, {{0, 0, kRed}, {2, 2, kRed}, {3, 3, kRed}, {5, 5, kRed}}},
        // 4 wide: each border gets 2 pixels; the edges and centre are gone.
        {"smaller than the borders",
         4,
         10,
         true,
         {{0, 0, kRed}, {3, 0, kRed}, {1, 2, kRed}, {0, 5, kGreen}, {3, 5, kGreen}, {1, 9, kRed}, {4, 5, kBlack}}},
        {"nothing", 0, 10, true, {{0, 0, kBlack}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the panel of the case before, which could otherwise show where a smaller one
        // draws nothing. It destroys the canvas too, hence the new one.
        host.GetScene().Clear();
        canvas = &AddCanvas(host.GetScene(), "Canvas");
        Image& image = AddSprite("Panel", 10, 10, c.width, c.height, "Sheets/Test#Frame", ImageType::Sliced);
        image.fillCenter = c.fillCenter;
        host.Step();
        for (const Probe& p : c.probes) {
            EXPECT_EQ(host.PixelAt(10 + p.x, 10 + p.y), p.colour) << p.x << ", " << p.y;
        }
    }
}

TEST_F(SpriteSheetTest, BordersScaleWithTheCanvasAndMayComeFromTheImage) {
    // The fixture's canvas is replaced because this test needs one with a reference size.
    host.GetScene().Clear();
    // A 50 x 30 reference on 100 x 60: two pixels per canvas unit, so 6-pixel corners.
    canvas = &AddCanvas(host.GetScene(), "Canvas", 0, 50, 30);
    AddSprite("Panel", 0, 0, 15, 15, "Sheets/Test#Frame", ImageType::Sliced);
    // A plain frame two units wide, from the image's own borders.
    Image& frame = AddBox(*canvas, "Outline", 20, 0, 10, 10, Color(1, 1, 1, 1));
    frame.SetKind(ImageType::Sliced);
    // This image has no sprite to take borders from, so its own are used: 2 units, or 4 pixels, on
    // each side.
    frame.border = {2, 2, 2, 2};
    frame.fillCenter = false;
    host.Step();
    // The panel covers pixels 0 to 29: (5, 5) is the last of the first corner, and (27, 27) lies
    // in the opposite one, which starts at 24. (32, 2) is the gap before the outline.
    EXPECT_EQ(host.PixelAt(5, 5), kRed);
    EXPECT_EQ(host.PixelAt(7, 2), kGreen);
    EXPECT_EQ(host.PixelAt(7, 7), kBlue);
    EXPECT_EQ(host.PixelAt(27, 27), kRed);
    EXPECT_EQ(host.PixelAt(32, 2), kBlack);
    EXPECT_EQ(host.PixelAt(41, 1), kWhite);
    // The outline covers x 40 to 59, so its left border ends at 43, its right one starts at 56,
    // and x 50 is in the hollow middle.
    EXPECT_EQ(host.PixelAt(43, 10), kWhite);
    EXPECT_EQ(host.PixelAt(50, 10), kBlack);
    EXPECT_EQ(host.PixelAt(58, 10), kWhite);
}

TEST_F(SpriteSheetTest, TiledImagesRepeatTheirMiddleAtItsOwnSize) {
    AddSprite("Tiled", 0, 0, 10, 3, "Sheets/Test#Bars", ImageType::Tiled);
    AddSprite("Sliced", 0, 10, 10, 3, "Sheets/Test#Bars", ImageType::Sliced);
    // Seven pixels between the borders: three whole white-black tiles and half of one.
    AddSprite("Cut", 0, 20, 9, 3, "Sheets/Test#Bars", ImageType::Tiled);
    host.Step();
    // Eight pixels lie between the two red borders. Tiling fills them with four white-black pairs;
    // slicing stretches the one pair to four white and four black.
    const std::uint32_t tiled[10] = {kRed, kWhite, kBlack, kWhite, kBlack, kWhite, kBlack, kWhite, kBlack, kRed};
    const std::uint32_t sliced[10] = {kRed, kWhite, kWhite, kWhite, kWhite, kBlack, kBlack, kBlack, kBlack, kRed};
    const std::uint32_t cut[9] = {kRed, kWhite, kBlack, kWhite, kBlack, kWhite, kBlack, kWhite, kRed};
    for (int x = 0; x < 10; ++x) {
        EXPECT_EQ(host.PixelAt(x, 1), tiled[x]) << x;
        EXPECT_EQ(host.PixelAt(x, 11), sliced[x]) << x;
        // The cut image is 9 pixels wide and its array has 9 entries, so the last x must not index
        // it.
        if (x < 9) {
            EXPECT_EQ(host.PixelAt(x, 21), cut[x]) << x;
        }
    }
}

// Every sheet that ships loads against its picture, and each of its sprites can be shown.
TEST(ShippedSpriteSheets, LoadAndFitTheirPictures) {
    const ResourceFolder resources(ResourceFolder::DefaultRoot());
    // Textures need a renderer, but nothing is drawn, so the size does not matter. Declared before
    // the cache, so that it outlives the textures made with it.
    auto device = RenderDevice::CreateHeadless({8, 8});
    PictureCache pictures(device->Renderer(), resources);
    int sheets = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(resources.Root())) {
        const std::string file = entry.path().filename().string();
        if (!file.ends_with(".sheet.json")) continue;
        ++sheets;
        std::string picture = std::filesystem::relative(entry.path(), resources.Root()).generic_string();
        // Turns the path into the name images use: "Sheets/Test.sheet.json" becomes "Sheets/Test",
        // to which "#" and the sprite's name are added. generic_string keeps the slashes forward
        // on every platform.
        picture.resize(picture.size() - std::string_view(".sheet.json").size());
        SCOPED_TRACE(picture);
        std::ifstream in(entry.path());
        // The names are read straight from the JSON, so that each one written there is asked for,
        // whatever the sheet loader makes of it.
        const auto json = nlohmann::json::parse(in);
        for (const auto& [name, sprite] : json.at("sprites").items()) {
            // The inner check reports a missing texture and the outer one an exception; both let
            // the loop go on, so one run lists every bad sprite.
            EXPECT_NO_THROW(EXPECT_NE(pictures.GetSprite(picture + "#" + name).texture, nullptr)) << name;
        }
    }
    // Without this, a wrong resource root or an empty folder would pass with nothing checked.
    EXPECT_GE(sheets, 1);
}

}  // namespace
}  // namespace Platform
