/*
 * Drives a collection view from its data source to the cells that show the rows, through a shared
 * fixture. The tests scroll, replace, shrink or remove the source and then compare the presented
 * rows, the hidden cells and the number of cells created. Four cells serve even a list of 10,000
 * rows because they are reused, so a growing count means that reuse has broken. A new data source
 * hides the cells at once and fills them on the next step, while ReloadData presents rows within
 * the call. The last suite builds a list of its own to check what the view verifies when it
 * starts.
 */
#include <gtest/gtest.h>

#include "UIKit/Collection/CollectionFixture.h"

namespace UIKitTests {
namespace {

CollectionSetup Rows(int items) {
    CollectionSetup s;
    s.items = items;
    return s;
}

TEST_F(CollectionViewTest, TapsOnCellsAndAccessoryButtonsReachTheDelegateWithTheirRows) {
    Make(Rows(100));
    host_.ClickAt(CentreOfRow(0));
    host_.ClickAt(CentreOfRow(1) + glm::vec2(88, 0));  // the "Info" button near the right edge
    // Scrolled four lines on, the same cells show rows 4 to 7 and say so.
    ScrollBy(160);
    host_.Step();
    host_.ClickAt(CentreOfRow(5));
    host_.ClickAt(CentreOfRow(4) + glm::vec2(88, 0));
    // The cells that first reported rows 0 and 1 are in use for later rows by now, so these
    // entries show that a tap is reported with the row presented at that moment, not the one the
    // cell was made for.
    EXPECT_EQ(source_->heard, (std::vector<std::string>{"select (0, 0)", "accessory (0, 1) Info", "select (0, 5)",
                                                        "accessory (0, 4) Info"}));
    EXPECT_EQ(view_->CreatedCellCount(), 4);
}

TEST_F(CollectionViewTest, ACellOutOfRangeTellsTheDelegateNothing) {
    Make(Rows(100));
    UIKit::UICollectionViewCell* first = view_->CellForIndexPath({0, 0});
    int selected = 0;
    // This listener hangs on the cell itself, so it tells a press that fired no event from one
    // that fired but was not passed on to the delegate.
    auto listening = first->SelectEvent().Subscribe([&selected](const Foundation::Unit&) { ++selected; });
    // Dismissed but not yet reused: its own event still fires, the view no longer listens.
    view_->SetDataSource(nullptr);
    first->Owner().GetComponent<Platform::Button>()->Press();
    EXPECT_EQ(selected, 0);  // hidden with the reset: a hidden button does not click
    first->SetHidden(false);
    first->Owner().GetComponent<Platform::Button>()->Press();
    EXPECT_EQ(selected, 1);
    EXPECT_TRUE(source_->heard.empty());
}

TEST_F(CollectionViewTest, ANewDataSourceReturnsToTheStartAndHidesEveryCell) {
    Make(Rows(10'000));
    // The list is moved far from the start first, so that the offset of 0 below can come only from
    // the change of source.
    view_->ScrollToRowAt({0, 5000}, UIKit::ScrollPosition::Middle, false);
    host_.Step();
    RowSource other(50);
    view_->SetDataSource(&other);
    // The offset and the hidden cells are checked before a frame is stepped: no row of the old
    // source may stay visible until the new one is read.
    EXPECT_FLOAT_EQ(ScrolledBy(), 0.0f);
    for (auto* cell : AllCells()) {
        EXPECT_TRUE(cell->Hidden());
    }
    EXPECT_EQ(view_->PresentedCellCount(), 0u);
    host_.Step();
    EXPECT_EQ(view_->NumberOfItems(), 50);
    EXPECT_EQ(PresentedRows(), (std::vector<int>{0, 1, 2, 3}));
    // The new source is served by the cells of the old one; changing it makes none.
    EXPECT_EQ(view_->CreatedCellCount(), 4);
}

TEST_F(CollectionViewTest, AfterTheItemsShrinkNoCellShowsARowThatIsGone) {
    Make(Rows(10));
    ScrollBy(300);  // the end: rows 7 to 9 presented
    source_->items = 2;
    view_->ReloadData();
    // Two rows of 40 are 80 high, less than the viewport, so there is nothing left to scroll and
    // the offset of 300 has to fall back to 0.
    EXPECT_FLOAT_EQ(ScrolledBy(), 0.0f);  // the content shrank below the viewport
    EXPECT_EQ(PresentedRows(), (std::vector<int>{0, 1}));
    for (auto* cell : AllCells()) {
        if (!cell->Hidden()) {
            EXPECT_TRUE(cell->IsPresented());
            EXPECT_LT(cell->PresentedIndexPath().Row(), 2);
        }
    }
    // Without a reload the size of the list is read again when the view rebuilds.
    source_->items = 0;
    // Growing the list from 100 to 120 is what makes the view rebuild here; the change in the
    // source alone tells it nothing.
    view_->Owner().GetRectTransform()->SetSizeDelta({200, 120});
    host_.Step();
    EXPECT_EQ(view_->PresentedCellCount(), 0u);
    for (auto* cell : AllCells()) {
        EXPECT_TRUE(cell->Hidden());
    }
}

TEST_F(CollectionViewTest, NoDataSourceNoCells) {
    Make(Rows(10));
    view_->SetDataSource(nullptr);
    host_.Step();
    // Reloading without a source is allowed and presents nothing. The four cells are kept for a
    // later source, not destroyed.
    view_->ReloadData();
    EXPECT_EQ(view_->PresentedCellCount(), 0u);
    EXPECT_EQ(view_->CreatedCellCount(), 4);
}

TEST_F(CollectionViewTest, SelectionStaysWithTheCellForTheDataSourceToSet) {
    Make(Rows(100));
    UIKit::UICollectionViewCell* cell = view_->CellForIndexPath({0, 0});
    cell->SetIsSelected(true);
    ScrollBy(160);
    // Row 4 is shown by the very cell that showed row 0, and it is still selected. A data source
    // that uses selection therefore has to set it on every cell it hands out.
    ASSERT_EQ(view_->CellForIndexPath({0, 4}), cell);
    EXPECT_TRUE(cell->IsSelected());
}

// A data source that asks for a cell type the template does not make.
class WrongTypeSource : public RowSource {
public:
    class OtherCell : public Platform::Reflected<OtherCell, UIKit::UICollectionViewCell> {
    public:
        static constexpr std::string_view TypeName = "OtherCell";
    };
    using RowSource::RowSource;
    // The view is asked for a type it cannot supply, so the source has no cell to return, and the
    // view has to cope with that for each row.
    UIKit::UICollectionViewCell* CellForItemAtIndexPath(UIKit::UICollectionView& view, UIKit::UIIndexPath) override {
        return view.DequeueReusableCell<OtherCell>();
    }
};

TEST_F(CollectionViewTest, AskingForTheWrongCellTypeWarnsAndMakesNoMoreCells) {
    Make(Rows(100));
    WrongTypeSource wrong(100);
    view_->SetDataSource(&wrong);
    host_.Step();
    // Twenty scrolls of 30 move the list 600 on and bring up new rows again and again. Each failed
    // request could make another cell, so the count of four is the real check.
    for (int i = 0; i < 20; ++i) {
        ScrollBy(30);
    }
    EXPECT_EQ(view_->PresentedCellCount(), 0u);
    EXPECT_EQ(view_->CreatedCellCount(), 4);
    EXPECT_TRUE(Warned("List : the data source gave no cell for (0, 0)."));
}

TEST_F(CollectionViewTest, APreviewShowsTenRowsAndHidingItKeepsTheTemplate) {
    Make(Rows(3));
    view_->PreviewCells();
    host_.Step();
    // The three presented cells went with the preview's clearing; ten copies remain.
    EXPECT_EQ(AllCells().size(), 10u);
    // Ten rows of 40 make 400. The preview does not follow the source, which has only three.
    EXPECT_FLOAT_EQ(Content().Size().y, 400.0f);
    view_->HidePreview();
    host_.Step();
    EXPECT_TRUE(AllCells().empty());
    EXPECT_FLOAT_EQ(Content().Size().y, 0.0f);
    // Hiding the preview removed all the cells, so these three rows can appear only if the
    // template they are made from is still there.
    view_->ReloadData();
    EXPECT_EQ(PresentedRows(), (std::vector<int>{0, 1, 2}));
}

struct SetupCase {
    const char* name;
    bool horizontal;
    bool vertical;
    glm::vec2 anchor;  // of the content, both corners
    std::vector<std::string> warnings;
    // Tells whether horizontal scrolling is still on after the checks; it differs from the setting
    // before only when both directions were asked for.
    bool horizontalAfter;
};

class CollectionSetupTest : public CollectionViewTest, public ::testing::WithParamInterface<SetupCase> {};

TEST_P(CollectionSetupTest, TheStartChecksWarnAndMend) {
    const SetupCase& c = GetParam();
    // Built as the fixture does, then the content's anchors are changed before the view starts.
    auto list = Platform::GameObject::Create("Checked", Platform::TransformKind::Rect);
    list->GetRectTransform()->SetSizeDelta({200, 100});
    Platform::GameObject& content = Platform::UiBuilder::AddRect(*list, "Content", 0, 0, 200, 100);
    content.GetRectTransform()->SetAnchorMin(c.anchor);
    content.GetRectTransform()->SetAnchorMax(c.anchor);
    auto& scroll = list->AddComponent<Platform::ScrollRect>();
    scroll.content = content.GetRectTransform();
    scroll.horizontal = c.horizontal;
    scroll.vertical = c.vertical;
    list->AddComponent<UIKit::UICollectionView>();
    canvas_->Owner().AddChild(std::move(list));
    host_.Step();
    // The complete list of warnings is compared, so the two valid cases also prove that a correct
    // setup is silent.
    EXPECT_EQ(warnings_, c.warnings);
    EXPECT_EQ(scroll.horizontal, c.horizontalAfter);
}

// The anchor {0, 1} is the top left corner, which suits both directions. Vertical scrolling needs
// the top, so a y of 0.5 warns; horizontal scrolling needs the left, so an x of 1 warns. With both
// directions on, vertical wins and horizontal is switched off.
INSTANTIATE_TEST_SUITE_P(
    Checks, CollectionSetupTest,
    ::testing::Values(SetupCase{"VerticalAtTheTop", false, true, {0, 1}, {}, false},
                      SetupCase{"HorizontalAtTheLeft", true, false, {0, 1}, {}, true},
                      SetupCase{"BothWaysBecomesVertical",
                                true,
                                true,
                                {0, 1},
                                {"UICollectionView does not support multi direction scroll."},
                                false},
                      SetupCase{"VerticalNotAtTheTop",
                                false,
                                true,
                                {0, 0.5f},
                                {"UICollectionView vertical scroll mode allows the top anchor only."},
                                false},
                      SetupCase{"HorizontalNotAtTheLeft",
                                true,
                                false,
                                {1, 1},
                                {"UICollectionView horizontal scroll mode allows the left anchor only."},
                                true}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace UIKitTests
