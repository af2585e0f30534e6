/*
 * Checks where the view places its cells and how long it makes its content, using a table of named
 * cases and one test body. Each case carries a setup, the expected content length and the
 * rectangles of a few telling cells. The viewports are long enough to hold each case's items
 * without scrolling, so the test can also require a cell for each item. World rectangles are
 * turned into offsets from the content's top-left corner before they are compared.
 */
#include <gtest/gtest.h>

#include "UIKit/Collection/CollectionFixture.h"

namespace UIKitTests {
namespace {

using UIKit::ChildAlignment;

// A cell's rectangle inside the content, from its top-left corner, y down.
struct CellRect {
    int row;
    float left, top, width, height;
};

struct LayoutCase {
    const char* name;
    CollectionSetup setup;
    float contentExtent;  // along the scroll
    std::vector<CellRect> cells;
};

// The viewport of 200 x 400 fits the vertical cases whole. Padding is given as left, right, top,
// bottom.
CollectionSetup Grid(int items, int column, glm::vec2 cell, int spacing, UIKit::RectOffset padding = {}) {
    CollectionSetup s;
    s.viewport = {200, 400};
    s.items = items;
    s.column = column;
    s.cell = cell;
    s.spacing = spacing;
    s.padding = padding;
    return s;
}

std::vector<LayoutCase> LayoutCases() {
    std::vector<LayoutCase> cases;
    // Lines step by 40 + 4 = 44 from the top padding of 5, giving 5, 49 and 93; the last ends at
    // 133 and the bottom padding of 7 makes 140.
    cases.push_back({"PaddingOffsetsTheFirstCellAndAddsToTheContent",
                     Grid(3, 1, {60, 40}, 4, {10, 10, 5, 7}),
                     4 * 2 + 40 * 3 + 5 + 7,
                     {{0, 10, 5, 60, 40}, {1, 10, 49, 60, 40}, {2, 10, 93, 60, 40}}});
    cases.push_back({"SevenItemsInThreeColumnsLeaveOneCellOnTheLastLine",
                     Grid(7, 3, {60, 40}, 4),
                     4 * 2 + 40 * 3,
                     {{1, 64, 0, 60, 40}, {4, 64, 44, 60, 40}, {6, 0, 88, 60, 40}}});
    {
        LayoutCase c{"CentredLinesSitInTheMiddle", Grid(4, 3, {60, 40}, 4), 40 * 2 + 4, {}};
        // Row 3 is alone on its line and still starts at 6: the offset comes from the full column
        // count, not from the cells present on the line.
        c.setup.alignment = ChildAlignment::Center;
        // 3 x 60 + 2 x 4 = 188 wide in a 200 wide content: 6 on either side.
        c.cells = {{0, 6, 0, 60, 40}, {2, 134, 0, 60, 40}, {3, 6, 44, 60, 40}};
        cases.push_back(c);
    }
    {
        LayoutCase c{"CentredLinesWiderThanTheContentStartAtItsLeftEdge", Grid(3, 3, {80, 40}, 4), 40, {}};
        // The line needs 3 x 80 + 2 x 4 = 248 of 200, so plain centring would start it at -24; the
        // start is held at 0 and the overflow goes to the right.
        c.setup.alignment = ChildAlignment::Center;
        c.cells = {{0, 0, 0, 80, 40}, {1, 84, 0, 80, 40}, {2, 168, 0, 80, 40}};
        cases.push_back(c);
    }
    {
        // (200 - 3 x 60) / 3 = 6 > 4: the gaps across grow, the gaps along stay.
        LayoutCase c{"ForceExpandWidensTheGapsAcross", Grid(6, 3, {60, 40}, 4), 4 + 40 * 2, {}};
        // The exact quotient is 6.67; the expected gap is the whole number 6, which puts row 1 at
        // 60 + 6 = 66.
        c.setup.childForceExpand = true;
        c.cells = {{1, 66, 0, 60, 40}, {2, 132, 0, 60, 40}, {3, 0, 44, 60, 40}};
        cases.push_back(c);
    }
    {
        // (200 - 10 - 10 - 2 x 4) / 3 = 57.33 wide cells.
        LayoutCase c{"ControlledSizeWithForceExpandWidensTheCells", Grid(4, 3, {60, 40}, 4, {10, 10, 0, 0}), 84, {}};
        c.setup.childForceExpand = true;
        c.setup.controlChildSize = true;
        const float w = 172.0f / 3.0f;
        c.cells = {{0, 10, 0, w, 40}, {1, 10 + w + 4, 0, w, 40}, {3, 10, 44, w, 40}};
        cases.push_back(c);
    }
    {
        LayoutCase c{"ControlledSizeAloneKeepsTheTemplateSize", Grid(2, 2, {60, 40}, 4), 40, {}};
        // The cells widen only when childForceExpand is set as well.
        c.setup.controlChildSize = true;
        c.cells = {{1, 64, 0, 60, 40}};
        cases.push_back(c);
    }
    {
        // Horizontal: each column fills top to bottom, the list grows to the right.
        LayoutCase c{
            "HorizontalListsFillColumnsAndGrowSideways", Grid(5, 2, {60, 40}, 4, {5, 0, 3, 0}), 4 * 2 + 60 * 3 + 5, {}};
        c.setup.horizontal = true;
        c.setup.vertical = false;
        c.setup.viewport = {400, 100};
        // Here column counts the cells stacked in one line: rows 0 and 1 share the first, and row
        // 2 opens the next at 5 + 60 + 4 = 69.
        c.cells = {{0, 5, 3, 60, 40}, {1, 5, 47, 60, 40}, {2, 69, 3, 60, 40}, {4, 133, 3, 60, 40}};
        cases.push_back(c);
    }
    // With no lines there are no gaps to count either, so the length is 5 + 7 and not one spacing
    // less.
    cases.push_back({"NoItemsLeaveOnlyThePadding", Grid(0, 1, {60, 40}, 4, {0, 0, 5, 7}), 12, {}});
    return cases;
}

class CollectionLayoutTest : public CollectionViewTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(CollectionLayoutTest, CellsSitInTheirSlots) {
    const LayoutCase& c = GetParam();
    UIKit::UICollectionView& view = Make(c.setup);
    const Platform::Rect content = Content().WorldRect();
    EXPECT_FLOAT_EQ(c.setup.horizontal ? content.size.x : content.size.y, c.contentExtent);
    EXPECT_EQ(view.PresentedCellCount(), static_cast<std::size_t>(c.setup.items));
    for (const CellRect& expected : c.cells) {
        SCOPED_TRACE(expected.row);
        UIKit::UICollectionViewCell* cell = view.CellForIndexPath({0, expected.row});
        ASSERT_NE(cell, nullptr);
        const Platform::Rect rect = cell->Owner().GetRectTransform()->WorldRect();
        // The tolerance covers widths such as 172 / 3, which a float cannot hold exactly.
        EXPECT_NEAR(rect.min.x - content.min.x, expected.left, 1e-3);
        EXPECT_NEAR(content.Max().y - rect.Max().y, expected.top, 1e-3);
        EXPECT_NEAR(rect.size.x, expected.width, 1e-3);
        EXPECT_NEAR(rect.size.y, expected.height, 1e-3);
    }
}

// The case names become parts of the test names, so they must be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Grid, CollectionLayoutTest, ::testing::ValuesIn(LayoutCases()),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace UIKitTests
