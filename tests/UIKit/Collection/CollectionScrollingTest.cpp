/*
 * Checks which rows have cells as the list scrolls, that cells are reused instead of made anew,
 * and that a jump to a row centres it. Most tests use 40-unit lines under a 100-unit viewport, so
 * offsets and row numbers can be worked out by hand. A wheel scroll takes effect within the call
 * and is checked straight away, while a resize or ScrollToRowAt needs a host step before its
 * result is read. Cells move between a presented set and a reusable pool, and the two together
 * account for the cells created.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "UIKit/Collection/CollectionFixture.h"

namespace UIKitTests {
namespace {

struct RangeCase {
    const char* name;
    CollectionSetup setup;
    float scroll;  // canvas units along the list
    int firstRow;
    int lastRow;  // inclusive
};

// The cell width leaves spacing out: two columns with a gap of 4 ask for 2 x 100 + 4 = 204 of 200,
// unless the view controls the cell size.
CollectionSetup List(int items, float viewport, int spacing = 0, int column = 1, int paddingTop = 0) {
    CollectionSetup s;
    s.items = items;
    s.viewport = {200, viewport};
    s.cell = {200.0f / static_cast<float>(column), 40};
    s.spacing = spacing;
    s.column = column;
    s.padding.top = paddingTop;
    return s;
}

// A 100-unit viewport over 40-unit cells shows at most ceil(100 / 40) = 3 lines, and one line
// more is kept ready: 4 lines are presented from the one under the scroll position.
std::vector<RangeCase> RangeCases() {
    std::vector<RangeCase> cases{
        {"AtTheTop", List(100, 100), 0, 0, 3},
        {"PartWayIntoTheFirstLine", List(100, 100), 39, 0, 3},
        {"OneLineDown", List(100, 100), 41, 1, 4},
        {"HalfWayDownTheThirdLine", List(100, 100), 100, 2, 5},
        {"SpacingLengthensTheStep", List(100, 100, 10), 120, 2, 5},
        {"AViewportBetweenWholeLinesRoundsUp", List(100, 110), 0, 0, 3},
        {"ATallerViewportPresentsMore", List(100, 200), 0, 0, 5},
        {"ThreeColumnsPresentWholeLines", List(100, 100, 0, 3), 41, 3, 14},
        {"TheEndOfTheListCutsTheRange", List(5, 100), 100, 2, 4},
        {"FewerItemsThanTheRange", List(2, 100), 0, 0, 1},
        // Row 0 spans 30 to 70 and is still in view at 60 units down.
        {"LeadingPaddingKeepsAPartlyVisibleFirstRow", List(100, 100, 0, 1, 30), 60, 0, 3},
        {"LeadingPaddingScrolledPast", List(100, 100, 0, 1, 30), 71, 1, 4},
    };
    return cases;
}

class CollectionRangeTest : public CollectionViewTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(CollectionRangeTest, PresentsTheVisibleLinesAndOneMore) {
    const RangeCase& c = GetParam();
    UIKit::UICollectionView& view = Make(c.setup);
    ScrollBy(c.scroll);
    // The ends of the content limit the scroll, so this confirms the list really stands at the
    // case's offset before its rows are judged.
    ASSERT_FLOAT_EQ(ScrolledBy(), c.scroll);
    std::vector<int> expected;
    for (int row = c.firstRow; row <= c.lastRow; ++row) {
        expected.push_back(row);
    }
    EXPECT_EQ(PresentedRows(), expected);
    EXPECT_EQ(view.CurrentTopIndex(), UIKit::UIIndexPath(0, c.firstRow));
}

INSTANTIATE_TEST_SUITE_P(Scroll, CollectionRangeTest, ::testing::ValuesIn(RangeCases()),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(CollectionViewTest, GrowingTheViewRebuildsItsRangeAtTheEndOfTheFrame) {
    UIKit::UICollectionView& view = Make(List(100, 100));
    EXPECT_EQ(view.CurrentViewCellNumber(), 4);
    // Lines go from ceil(100 / 40) + 1 = 4 to ceil(200 / 40) + 1 = 6.
    view.Owner().GetRectTransform()->SetSizeDelta({200, 200});
    host_.Step();
    EXPECT_EQ(view.CurrentViewCellNumber(), 6);
    EXPECT_EQ(PresentedRows(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

TEST_F(CollectionViewTest, AWiderViewLaysItsCellsOutAgain) {
    // Two columns share the width less one gap: (200 - 4) / 2 = 98, then (300 - 4) / 2 = 148 after
    // widening, with the second cell starting at 148 + 4 = 152.
    CollectionSetup s = List(100, 100, 4, 2);
    s.controlChildSize = true;
    s.childForceExpand = true;
    UIKit::UICollectionView& view = Make(s);
    EXPECT_FLOAT_EQ(view.CellForIndexPath({0, 1})->Owner().GetRectTransform()->Size().x, 98.0f);
    // The content follows the view, as a stretched content does.
    view.Owner().GetRectTransform()->SetSizeDelta({300, 100});
    // Only the width changes; the height keeps the value the view's layout gave it.
    Content().SetSizeDelta({300, Content().SizeDelta().y});
    host_.Step();
    const Platform::Rect cell = view.CellForIndexPath({0, 1})->Owner().GetRectTransform()->WorldRect();
    EXPECT_FLOAT_EQ(cell.size.x, 148.0f);
    EXPECT_FLOAT_EQ(cell.min.x - Content().WorldRect().min.x, 152.0f);
}

TEST_F(CollectionViewTest, ScrollingTenThousandItemsMakesNoCellOnceWarm) {
    UIKit::UICollectionView& view = Make(List(10'000, 100));
    const int warm = view.CreatedCellCount();
    EXPECT_EQ(warm, 4);
    // Down the whole list in uneven wheel steps, with frames between, then a drag back up.
    float scrolled = 0;
    for (int step = 0; scrolled < 400'000 - 100; ++step) {
        const float by = static_cast<float>(5 + step % 71);  // less and more than a line
        ScrollBy(by);
        // The expected offset stops at 400,000 - 100 just as the list does, since the last wheel
        // step may overshoot. These are whole numbers small enough for a float to add exactly.
        scrolled = std::min(scrolled + by, 400'000.0f - 100.0f);
        ASSERT_FLOAT_EQ(ScrolledBy(), scrolled);
        ASSERT_LE(view.PresentedCellCount(), 4u);
        // The steps average about 40 units, so the trip takes some 10,000 of them and only about
        // ten frames. Reuse therefore has to work during the scroll itself and cannot wait for a
        // frame.
        if (step % 1000 == 0) {
            host_.Step();
        }
    }
    EXPECT_EQ(PresentedRows(), (std::vector<int>{9997, 9998, 9999}));  // 9997 is half in view
    Scroll().inertia = true;
    // Dragging 80 units down pulls the content back towards the start. Inertia then carries it on
    // by an amount the test does not fix, so only the direction is checked.
    host_.Drag(kListOrigin + glm::vec2(100, 10), kListOrigin + glm::vec2(100, 90), 8, 0);
    host_.Step(30);
    EXPECT_LT(ScrolledBy(), 399'900.0f);
    EXPECT_EQ(view.CreatedCellCount(), warm);
    EXPECT_EQ(AllCells().size(), static_cast<std::size_t>(warm));
    // A cell is either presented or waiting in the pool; a sum below warm would mean one was lost.
    EXPECT_EQ(view.PresentedCellCount() + view.ReusableCellCount(), static_cast<std::size_t>(warm));
    PresentedRows();
}

TEST_F(CollectionViewTest, ScrollingOneLineReusesTheLineThatLeft) {
    UIKit::UICollectionView& view = Make(List(100, 100, 0, 3));
    std::set<UIKit::UICollectionViewCell*> firstLine;
    for (int row = 0; row < 3; ++row) {
        firstLine.insert(view.CellForIndexPath({0, row}));
    }
    ScrollBy(41);
    std::set<UIKit::UICollectionViewCell*> newLine;
    for (int row = 12; row < 15; ++row) {
        newLine.insert(view.CellForIndexPath({0, row}));
    }
    EXPECT_EQ(newLine, firstLine);
    EXPECT_EQ(view.CreatedCellCount(), 12);
    EXPECT_EQ(view.ReusableCellCount(), 0u);
}

// The warnings are compared as a complete list, so an empty one means that the call must not warn.
struct ScrollToCase {
    const char* name;
    int row;
    UIKit::ScrollPosition position;
    bool animated;
    float scrolled;
    std::vector<std::string> warnings;
};

// These texts are matched whole against the recorded warnings, so their spelling has to stay the
// same as the view's, letter for letter.
const char* const kAnimatedWarning = "ScroolToRowAt animated is not implemented.";
const char* const kPositionWarning =
    "ScroolToRowAt ScrollPosition is not implemented. ScrollPosition.Midle will be applied.";

class CollectionScrollToTest : public CollectionViewTest, public ::testing::WithParamInterface<ScrollToCase> {};

// 10,000 rows of 40 under a 100-unit viewport: row r's centre is 20 + 40 r down the content.
TEST_P(CollectionScrollToTest, CentresTheRowAsFarAsTheEndsAllow) {
    const ScrollToCase& c = GetParam();
    UIKit::UICollectionView& view = Make(List(10'000, 100));
    view.ScrollToRowAt({0, c.row}, c.position, c.animated);
    EXPECT_FLOAT_EQ(ScrolledBy(), 0.0f);  // at the end of the frame
    host_.Step();
    EXPECT_FLOAT_EQ(ScrolledBy(), c.scrolled);
    ASSERT_NE(view.CellForIndexPath({0, c.row}), nullptr);
    EXPECT_EQ(warnings_, c.warnings);
    PresentedRows();
}

// The offset is the row's centre less half the viewport, held between 0 and 399,900. Row 1 gives
// 60 - 50 = 10, row 0 gives -30 and stays at 0, and row 9999 gives 399,930 and stops at 399,900.
// An unsupported position or animation still ends in the same centred jump, plus its warning.
INSTANTIATE_TEST_SUITE_P(
    Rows, CollectionScrollToTest,
    ::testing::Values(
        ScrollToCase{"Middle", 5000, UIKit::ScrollPosition::Middle, false, 20 + 40 * 5000 - 50, {}},
        ScrollToCase{"NearTheStart", 1, UIKit::ScrollPosition::Middle, false, 10, {}},
        ScrollToCase{"TheFirstRow", 0, UIKit::ScrollPosition::Middle, false, 0, {}},
        ScrollToCase{"TheLastRowStopsAtTheEnd", 9999, UIKit::ScrollPosition::Middle, false, 399'900, {}},
        ScrollToCase{"TopWarnsAndCentres", 5000, UIKit::ScrollPosition::Top, false, 199'970, {kPositionWarning}},
        ScrollToCase{"AnimatedWarnsAndJumps", 5000, UIKit::ScrollPosition::Middle, true, 199'970, {kAnimatedWarning}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(CollectionViewTest, AScrolledToRowIsInTheMiddleOfTheViewport) {
    Make(List(10'000, 100));
    view_->ScrollToRowAt({0, 4321}, UIKit::ScrollPosition::Middle, false);
    host_.Step();
    // This measures the cell's place on screen, so it would catch cells laid out wrongly even when
    // the scroll offset is right.
    EXPECT_FLOAT_EQ(CentreOfRow(4321).y, kListOrigin.y + 50);
}

TEST_F(CollectionViewTest, HorizontalListsScrollToTheMiddleToo) {
    CollectionSetup s;
    s.items = 1000;
    s.viewport = {200, 60};
    s.cell = {50, 60};
    s.spacing = 10;
    s.horizontal = true;
    s.vertical = false;
    Make(s);
    view_->ScrollToRowAt({0, 100}, UIKit::ScrollPosition::Middle, false);
    host_.Step();
    // Row 100's centre is 25 + 60 x 100 from the left edge.
    EXPECT_FLOAT_EQ(ScrolledBy(), 25 + 6000 - 100);
    EXPECT_FLOAT_EQ(CentreOfRow(100).x, kListOrigin.x + 100);
    EXPECT_EQ(view_->CurrentTopIndex(), UIKit::UIIndexPath(0, 98));
}

}  // namespace
}  // namespace UIKitTests
