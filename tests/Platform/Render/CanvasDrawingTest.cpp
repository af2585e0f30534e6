/*
 * Builds small canvases in a headless 100 by 60 host, steps frames and reads back pixels to check
 * what was drawn. The same scenes serve to check ray casts, which must agree with the picture on
 * snapping, rotation and masks. Counters for rebuilds, paints and text shaping show how much work
 * a frame did, so caching is tested along with its results. A change to the scene shows in the
 * pixels after the next Step, which is why nearly every check follows one.
 */
#include "Platform/Headless/HeadlessHost.h"
#include "Platform/Render/Canvas.h"
#include "Platform/Render/CanvasGroup.h"
#include "Platform/Render/CanvasScaler.h"
#include "Platform/Render/Image.h"
#include "Platform/Render/Text.h"
#include "Platform/Scene/RectTransform.h"
#include "Platform/Testing/UiBuilder.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace Platform {
namespace {

using namespace UiBuilder;

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};
// Pixels are packed as red, green, blue, alpha from the highest byte down, so opaque red has its
// first and last bytes full.
constexpr std::uint32_t kRedPixel = 0xFF0000FF;
constexpr std::uint32_t kBluePixel = 0x0000FFFF;
constexpr std::uint32_t kBlackPixel = 0x000000FF;

class CanvasDrawingTest : public ::testing::Test {
protected:
    // Black is the background that tests compare against: a pixel equal to kBlackPixel was left
    // unpainted.
    CanvasDrawingTest() : host({100, 60}) { host.Renderer().clearColor = Color::Black(); }
    HeadlessHost host;
};

TEST_F(CanvasDrawingTest, HigherSortingOrderDrawsOnTopWhateverTheCreationOrder) {
    // Created first but given the higher order, so drawing in creation order would put blue on top
    // and fail.
    GameObject& top = AddCanvas(host.GetScene(), "Top", 5);
    GameObject& bottom = AddCanvas(host.GetScene(), "Bottom", -1);
    AddBox(top, "Red", 10, 10, 20, 20, kRed);
    AddBox(bottom, "Blue", 20, 20, 20, 20, kBlue);
    host.Step();

    EXPECT_EQ(host.PixelAt(12, 12), kRedPixel);
    EXPECT_EQ(host.PixelAt(25, 25), kRedPixel);  // overlap
    EXPECT_EQ(host.PixelAt(35, 35), kBluePixel);
    EXPECT_EQ(host.PixelAt(5, 5), kBlackPixel);
    EXPECT_EQ(host.PixelAt(29, 29), kRedPixel);  // last pixel of a 20-wide box at 10
    EXPECT_EQ(host.PixelAt(41, 41), kBlackPixel);

    // Now below Bottom's -1, so the shared area from 20 to 30 turns from red to blue on the next
    // frame.
    top.GetComponent<Canvas>()->SetSortingOrder(-5);
    host.Step();
    EXPECT_EQ(host.PixelAt(25, 25), kBluePixel);
}

TEST_F(CanvasDrawingTest, ScalerMapsReferenceUnitsToScreenPixels) {
    // The reference is half the screen in both directions: every unit is two pixels.
    GameObject& canvas = AddCanvas(host.GetScene(), "Canvas", 0, 50, 30);
    // At two pixels per unit the box starts at pixel 10 and is 20 wide, so pixel 29 is the last
    // one inside.
    AddBox(canvas, "Box", 5, 5, 10, 10, kRed);
    host.Step();
    EXPECT_EQ(canvas.GetComponent<Canvas>()->ScaleFactor(), 2.0f);
    EXPECT_EQ(host.PixelAt(9, 9), kBlackPixel);
    EXPECT_EQ(host.PixelAt(10, 10), kRedPixel);
    EXPECT_EQ(host.PixelAt(29, 29), kRedPixel);
    EXPECT_EQ(host.PixelAt(30, 30), kBlackPixel);
}

TEST_F(CanvasDrawingTest, PixelPerfectCanvasesSnapToWholePixels) {
    GameObject& crisp = AddCanvas(host.GetScene(), "Crisp");
    crisp.GetComponent<Canvas>()->pixelPerfect = true;
    AddBox(crisp, "Box", 10.5f, 20, 10, 10, kRed);  // half a pixel off: drawn from 11 to 21
    host.Step();
    EXPECT_EQ(host.PixelAt(10, 25), kBlackPixel);
    EXPECT_EQ(host.PixelAt(11, 25), kRedPixel);
    EXPECT_EQ(host.PixelAt(20, 25), kRedPixel);
    EXPECT_EQ(host.PixelAt(21, 25), kBlackPixel);
    // The unsnapped box would end at 20.5 and miss this point. The hit shows that ray casts use
    // the snapped edges, 11 to 21, the same ones that are drawn.
    EXPECT_EQ(host.Renderer().RaycastAll({20.7f, 25}).size(), 1u);
}

TEST(CanvasScalerTest, ScaleFactorForEachMatchMode) {
    struct Case {
        glm::vec2 screen;
        ScreenMatchMode match;
        float matchValue;
        float expected;
    };
    const glm::vec2 reference{1280, 720};
    const Case cases[] = {
        {{1280, 720}, ScreenMatchMode::MatchWidthOrHeight, 0.5f, 1.0f},
        {{2560, 720}, ScreenMatchMode::MatchWidthOrHeight, 0.0f, 2.0f},
        {{2560, 720}, ScreenMatchMode::MatchWidthOrHeight, 1.0f, 1.0f},
        // Halfway in log space: the geometric mean of 2 and 1.
        {{2560, 720}, ScreenMatchMode::MatchWidthOrHeight, 0.5f, std::sqrt(2.0f)},
        {{2560, 720}, ScreenMatchMode::Expand, 0.0f, 1.0f},
        {{2560, 720}, ScreenMatchMode::Shrink, 0.0f, 2.0f},
    };
    // The width ratio is 2560 / 1280 = 2 and the height ratio 720 / 720 = 1. Match value 0 takes
    // the width's, 1 the height's. Expand takes the smaller of the two and Shrink the larger.
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(CanvasScaler::ScaleFactorFor(c.screen, ScaleMode::ScaleWithScreenSize, reference, c.match,
                                                     c.matchValue, 1.0f),
                        c.expected)
            << c.screen.x << "x" << c.screen.y << " mode " << static_cast<int>(c.match);
    }
    // In this mode the screen and the reference play no part, and the last argument comes back as
    // the scale.
    EXPECT_EQ(CanvasScaler::ScaleFactorFor({2560, 720}, ScaleMode::ConstantPixelSize, reference,
                                           ScreenMatchMode::Expand, 0, 1.5f),
              1.5f);
    // A minimised window (zero size) must not produce a zero or infinite scale.
    EXPECT_EQ(CanvasScaler::ScaleFactorFor({0, 0}, ScaleMode::ScaleWithScreenSize, reference,
                                           ScreenMatchMode::MatchWidthOrHeight, 0.5f, 1.0f),
              1.0f);
}

TEST_F(CanvasDrawingTest, GroupAlphaMultipliesAndHiddenObjectsDrawNothing) {
    GameObject& canvas = AddCanvas(host.GetScene(), "Canvas");
    GameObject& panel = AddRect(canvas, "Panel", 0, 0, 100, 60);
    panel.AddComponent<CanvasGroup>().SetAlpha(0.5f);
    AddBox(panel, "Half", 0, 0, 10, 10, Color::White());
    Image& hidden = AddBox(canvas, "Hidden", 20, 0, 10, 10, Color::White());
    hidden.Owner().SetActive(false);
    host.Step();
    std::uint32_t half = host.PixelAt(5, 5);
    // The top byte is the red channel. White at half alpha over black gives about 0.5 * 255 =
    // 127.5, and the tolerance of 2 leaves room for rounding.
    EXPECT_NEAR(static_cast<int>(half >> 24), 128, 2);
    EXPECT_EQ(host.PixelAt(25, 5), kBlackPixel);
}

TEST_F(CanvasDrawingTest, FilledImagesShowTheirFillAmount) {
    GameObject& canvas = AddCanvas(host.GetScene(), "Canvas");
    Image& horizontal = AddBox(canvas, "Horizontal", 0, 0, 40, 10, kRed);
    horizontal.SetKind(ImageType::Filled);
    // A quarter of 40 is 10 pixels, so x = 5 is filled and x = 15 is not.
    horizontal.SetFillAmount(0.25f);
    Image& vertical = AddBox(canvas, "Vertical", 50, 0, 10, 40, kBlue);
    vertical.SetKind(ImageType::Filled);
    vertical.fillMethod = FillMethod::Vertical;
    // Half of 40 leaves 20 filled rows, from y = 20 to 39.
    vertical.SetFillAmount(0.5f);
    host.Step();
    EXPECT_EQ(host.PixelAt(5, 5), kRedPixel);
    EXPECT_EQ(host.PixelAt(15, 5), kBlackPixel);
    // Vertical fills grow from the bottom.
    EXPECT_EQ(host.PixelAt(55, 35), kBluePixel);
    EXPECT_EQ(host.PixelAt(55, 5), kBlackPixel);

    horizontal.SetFillAmount(0.0f);
    host.Step();
    EXPECT_EQ(host.PixelAt(5, 5), kBlackPixel);
}

TEST_F(CanvasDrawingTest, MaskCutsChildrenAtItsEdges) {
    GameObject& canvas = AddCanvas(host.GetScene(), "Canvas");
    GameObject& viewport = AddRect(canvas, "Viewport", 10, 10, 20, 20);
    viewport.AddComponent<RectMask>();
    // Positions are relative to the viewport at (10, 10), so the box would cover the screen from
    // (0, 0) to (60, 60). Only the viewport's own 20 by 20 pixels may show.
    AddBox(viewport, "Wide", -10, -10, 60, 60, kRed);
    host.Step();
    EXPECT_EQ(host.PixelAt(15, 15), kRedPixel);
    EXPECT_EQ(host.PixelAt(5, 5), kBlackPixel);
    EXPECT_EQ(host.PixelAt(35, 15), kBlackPixel);
    EXPECT_EQ(host.PixelAt(29, 29), kRedPixel);
    EXPECT_EQ(host.PixelAt(30, 30), kBlackPixel);
}

// What changes in one canvas's tree rebuilds that canvas only; a change no tree owns (a
// language switch, a canvas coming) rebuilds every one, and each shows what changed.
TEST_F(CanvasDrawingTest, AChangeRebuildsOnlyTheCanvasWhoseTreeItIsIn) {
    // The two canvases hold separate trees, so the rebuild count of a step tells how many of them
    // were redone.
    GameObject& hud = AddCanvas(host.GetScene(), "Hud", 1);
    GameObject& side = AddCanvas(host.GetScene(), "Side", 0);
    Image& marker = AddBox(hud, "Marker", 0, 0, 10, 10, kRed);
    Image& panel = AddBox(side, "Panel", 50, 30, 10, 10, kBlue);
    Text& label = AddLabel(side, "Label", 0, 40, 50, 20, "one", 12);
    host.Step();
    struct Change {
        const char* what;
        std::function<void()> make;
        // Canvases expected to rebuild in the step after the change: 1 for a change inside one
        // tree, 2 when both must, 0 when nothing happened.
        int rebuilds;
    };
    const std::vector<Change> changes = {
        {"colour in the HUD", [&] { marker.SetColor(kBlue); }, 1},
        {"move in the HUD",
         [&] {
             // Y points up in anchored positions, so -20 moves the marker 20 pixels down, to cover
             // (20, 20) to (30, 30).
             marker.Owner().GetRectTransform()->SetAnchoredPosition({20, -20});
         },
         1},
        {"text in the side panel", [&] { label.SetText("two"); }, 1},
        {"object switched off in the side panel", [&] { panel.Owner().SetActive(false); }, 1},
        {"child added to the HUD", [&] { AddBox(hud, "More", 80, 0, 5, 5, kRed); }, 1},
        {"group alpha in the side panel", [&] { side.AddComponent<CanvasGroup>().SetAlpha(0.5f); }, 1},
        {"language", [] { Text::SetCurrentLanguage(Text::CurrentLanguage() == "English" ? "Japanese" : "English"); },
         2},
        {"nothing", [] {}, 0},
    };
    // The changes add up, each made on the scene the one before left behind. The counter only
    // grows, so every case compares against its value just before.
    for (const Change& change : changes) {
        int before = host.Renderer().RebuildCount();
        change.make();
        host.Step();
        EXPECT_EQ(host.Renderer().RebuildCount() - before, change.rebuilds) << change.what;
    }
    // The language is static state shared by all texts, so it is put back for the tests that run
    // later.
    Text::SetCurrentLanguage("English");
    // What was changed is what is shown: the marker moved and turned blue, the panel went.
    EXPECT_EQ(host.PixelAt(25, 25), kBluePixel);
    // The marker's old place and the panel's place below are both background again, so nothing
    // stale is left from the earlier pictures.
    EXPECT_EQ(host.PixelAt(5, 5), kBlackPixel);
    EXPECT_EQ(host.PixelAt(55, 35), kBlackPixel);
}

TEST_F(CanvasDrawingTest, AnUnchangedFrameNeitherRebuildsNorReshapes) {
    GameObject& canvas = AddCanvas(host.GetScene(), "Canvas");
    Text& label = AddLabel(canvas, "Label", 0, 0, 100, 30, "Score 100", 16);
    host.Step();
    // Both counters are read after the first frame, which has to build the canvas and shape the
    // label in any case.
    int rebuilds = host.Renderer().RebuildCount();
    int shapes = host.Renderer().Texts().ShapeCount();
    host.Step(5);
    EXPECT_EQ(host.Renderer().RebuildCount(), rebuilds);
    EXPECT_EQ(host.Renderer().Texts().ShapeCount(), shapes);

    // A colour change redraws but does not shape again; new words do.
    label.SetColor(kRed);
    host.Step();
    // Shaping depends on the words and not on the colour, so the shaped text is reused here.
    EXPECT_EQ(host.Renderer().Texts().ShapeCount(), shapes);
    label.SetText("Score 200");
    host.Step();
    EXPECT_EQ(host.Renderer().Texts().ShapeCount(), shapes + 1);
}

TEST_F(CanvasDrawingTest, RotatedImagesDrawAndTakeHitsWhereTheyAre) {
    GameObject& canvas = AddCanvas(host.GetScene(), "Canvas");
    Image& bar = AddBox(canvas, "Bar", 30, 25, 40, 10, kRed);  // centre (50, 30)
    RectTransform& rect = *bar.Owner().GetRectTransform();
    // The pivot is the point the rotation turns around. Moving it also changes which point the
    // position places, so the next line puts the bar's centre back at (50, 30).
    rect.SetPivot({0.5f, 0.5f});
    rect.SetAnchoredPosition({50, -30});
    // The bar now spans x from 45 to 55 and y from 10 to 50. The point (35, 30) was inside it
    // before the turn and is outside now.
    rect.SetRotationZ(90);
    host.Step();
    // Standing upright now: 10 wide, 40 tall around the same centre.
    EXPECT_EQ(host.PixelAt(50, 14), kRedPixel);
    EXPECT_EQ(host.PixelAt(50, 45), kRedPixel);
    EXPECT_EQ(host.PixelAt(35, 30), kBlackPixel);
    EXPECT_EQ(host.Renderer().RaycastAll({50, 14}).size(), 1u);
    EXPECT_TRUE(host.Renderer().RaycastAll({35, 30}).empty());

    // At 45 degrees the corners of the bounding box are outside the bar.
    rect.SetRotationZ(45);
    host.Step();
    EXPECT_EQ(host.PixelAt(50, 30), kRedPixel);
    // This point is 14 left of and 13 above the centre. The turned bar's bounding box reaches
    // about 17.7 each way and contains it, but it lies some 19 pixels from the bar's long axis,
    // far beyond the half width of 5.
    EXPECT_TRUE(host.Renderer().RaycastAll({36, 17}).empty());
    // Ten right and ten up is about 14 pixels along the bar, within its half length of 20.
    // Positive angles therefore turn counter-clockwise on screen.
    EXPECT_EQ(host.Renderer().RaycastAll({60, 20}).size(), 1u);
}

TEST_F(CanvasDrawingTest, AQuietFrameShowsTheLastPictureAndAnyMoveRepaints) {
    GameObject& canvas = AddCanvas(host.GetScene(), "Canvas");
    Image& box = AddBox(canvas, "Box", 0, 0, 10, 10, kRed);
    host.Step();
    int paints = host.Renderer().PaintCount();
    host.Step(3);
    // A quiet frame does not even paint, and the pixel read next still shows the last picture.
    EXPECT_EQ(host.Renderer().PaintCount(), paints);
    EXPECT_EQ(host.PixelAt(5, 5), kRedPixel);

    // Moved by code that knows nothing of drawing.
    box.Owner().GetRectTransform()->SetAnchoredPosition({50, -20});
    host.Step();
    EXPECT_EQ(host.PixelAt(5, 5), kBlackPixel);
    EXPECT_EQ(host.PixelAt(55, 25), kRedPixel);
    box.Owner().SetActive(false);
    host.Step();
    EXPECT_EQ(host.PixelAt(55, 25), kBlackPixel);
    // One paint for the move and one for switching the box off, with none for the three quiet
    // frames.
    EXPECT_EQ(host.Renderer().PaintCount(), paints + 2);
}

TEST_F(CanvasDrawingTest, TextsOfEachLanguageLeaveInkInsideTheirRectangle) {
    GameObject& canvas = AddCanvas(host.GetScene(), "Canvas");
    Text& latin = AddLabel(canvas, "Latin", 0, 0, 100, 20, "Hello", 16);
    Text& japanese = AddLabel(canvas, "Japanese", 0, 20, 100, 20, "こんにちは", 16);
    Text& chinese = AddLabel(canvas, "Chinese", 0, 40, 100, 20, "繁體中文", 16);
    host.Step();
    for (Text* text : {&latin, &japanese, &chinese}) {
        EXPECT_GT(text->ShapedWidth(), 30) << text->GetText();
        // Two lines at size 16 would be at least 32 tall, so staying within 24 means the text kept
        // to one line.
        EXPECT_LE(text->ShapedHeight(), 24) << text->GetText();
    }
    // Counts the pixels that are not background in a band 20 rows high, the height of one label.
    // The three labels are stacked without overlap, so each band holds one language.
    auto inkIn = [&](int top) {
        int ink = 0;
        for (int y = top; y < top + 20; ++y) {
            for (int x = 0; x < 100; ++x) ink += host.PixelAt(x, y) != kBlackPixel ? 1 : 0;
        }
        return ink;
    };
    EXPECT_GT(inkIn(0), 20);
    EXPECT_GT(inkIn(20), 20);
    EXPECT_GT(inkIn(40), 20);
}

TEST_F(CanvasDrawingTest, LongTextWrapsToItsWidthAndAlignsInItsRectangle) {
    GameObject& canvas = AddCanvas(host.GetScene(), "Canvas");
    Text& wrapped = AddLabel(canvas, "Wrapped", 0, 0, 60, 60, "one two three four five six", 12);
    Text& right = AddLabel(canvas, "Right", 0, 0, 100, 60, "x", 12);
    right.wrap = false;
    right.SetAlignment(TextAnchor::LowerRight);
    host.Step();
    EXPECT_LE(wrapped.ShapedWidth(), 60);
    // More than twice the font size of 12, so the words were broken over several lines and not
    // squeezed into one.
    EXPECT_GT(wrapped.ShapedHeight(), 24);
    // The "x" sits in the lower-right corner: ink there, none in the upper-right.
    int lowerRight = 0;
    int upperRight = 0;
    for (int y = 0; y < 60; ++y) {
        // The wrapped text is at most 60 wide, so columns from 85 on can hold ink from the "x"
        // alone.
        for (int x = 85; x < 100; ++x) {
            if (host.PixelAt(x, y) == kBlackPixel) continue;
            // Rows 40 to 59 count as lower and all those above as upper. A single line of size 12
            // at the bottom fits in the lower part.
            ++(y >= 40 ? lowerRight : upperRight);
        }
    }
    EXPECT_GT(lowerRight, 0);
    EXPECT_EQ(upperRight, 0);
}

TEST_F(CanvasDrawingTest, AnAbsurdFontSizeIsCappedRatherThanExhaustingMemory) {
    GameObject& canvas = AddCanvas(host.GetScene(), "Canvas");
    Text& huge = AddLabel(canvas, "Huge", 0, 0, 100, 60, "W", 1000000);
    Text& negative = AddLabel(canvas, "Negative", 0, 0, 100, 60, "W", -5);
    host.Step();
    // The bounds are wide on purpose: they show that the size was cut far below the million asked
    // for without fixing the exact limit.
    EXPECT_GT(huge.ShapedHeight(), 100);
    EXPECT_LT(huge.ShapedHeight(), 1000);
    // A negative size also ends up as a usable positive one, and neither label is reported as a
    // problem.
    EXPECT_GT(negative.ShapedHeight(), 0);
    EXPECT_TRUE(host.Renderer().Problems().empty());
}

TEST_F(CanvasDrawingTest, AMissingPictureIsReportedOnceWithTheObjectPath) {
    GameObject& canvas = AddCanvas(host.GetScene(), "Canvas");
    Image& image = AddBox(canvas, "Logo", 0, 0, 10, 10, Color::White());
    image.SetSprite("Nowhere/Logo");
    // Three frames meet the same missing picture, but one report is expected. ASSERT guards the
    // indexing that follows.
    host.Step(3);
    ASSERT_EQ(host.Renderer().Problems().size(), 1u);
    // Both paths end in "Logo", so the full strings are needed to show that the object and the
    // picture are each named.
    EXPECT_NE(host.Renderer().Problems()[0].find("Canvas/Logo"), std::string::npos);
    EXPECT_NE(host.Renderer().Problems()[0].find("Nowhere/Logo"), std::string::npos);
    // The image is white, so black here means that a missing picture draws nothing rather than a
    // plain box.
    EXPECT_EQ(host.PixelAt(5, 5), kBlackPixel);
}

TEST_F(CanvasDrawingTest, RayCastsGoFromTheTopCanvasDownAndRespectGroupsAndMasks) {
    GameObject& top = AddCanvas(host.GetScene(), "Top", 2);
    GameObject& bottom = AddCanvas(host.GetScene(), "Bottom", 1);
    Image& back = AddBox(bottom, "Back", 0, 0, 100, 60, kBlue);
    Image& under = AddBox(top, "Under", 10, 10, 30, 30, kRed);
    Image& over = AddBox(top, "Over", 20, 20, 30, 30, kRed);
    // Covers the whole screen and was added last, so it would head every list below if it counted
    // as a target.
    Image& label = AddBox(top, "NoTarget", 0, 0, 100, 60, Color::Clear());
    label.SetRaycastTarget(false);
    host.Step();

    // Lists the hit objects front to back: first by canvas order, then within a canvas the later
    // sibling before the earlier.
    auto names = [&](glm::vec2 p) {
        std::vector<std::string> result;
        for (const RaycastHit& hit : host.Renderer().RaycastAll(p)) result.push_back(hit.Object().Name());
        return result;
    };
    EXPECT_EQ(names({25, 25}), (std::vector<std::string>{"Over", "Under", "Back"}));
    EXPECT_EQ(names({15, 15}), (std::vector<std::string>{"Under", "Back"}));
    EXPECT_EQ(names({90, 50}), (std::vector<std::string>{"Back"}));

    over.Owner().AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
    // No frame was stepped since the group changed, so ray casts read its current setting and do
    // not wait for a redraw.
    EXPECT_EQ(names({25, 25}), (std::vector<std::string>{"Under", "Back"}));

    // Inside a mask only the visible part of a child can be hit.
    GameObject& viewport = AddRect(bottom, "Viewport", 60, 0, 20, 20);
    viewport.AddComponent<RectMask>();
    // The item reaches from x = 60 to 100, but the mask ends at 80. A point at x = 65 can hit it,
    // while one at x = 90 falls through to Back.
    AddBox(viewport, "Item", 0, 0, 40, 40, kRed);
    EXPECT_EQ(names({65, 5}).front(), "Item");
    EXPECT_EQ(names({90, 5}), (std::vector<std::string>{"Back"}));
    (void)under;
    (void)back;
}

}  // namespace
}  // namespace Platform
