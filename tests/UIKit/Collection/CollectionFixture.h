/*
 * Builds a collection view for a test from a plain description, then reads back what the view
 * shows. Make turns a CollectionSetup into scene objects, gives the view one object as both data
 * source and delegate, and runs a frame; the helpers then scroll the list and look up its cells.
 * The source writes a row's number into its cell and PresentedRows compares that text with the row
 * it asked for, so a reused cell with stale text fails the test. The helpers that read the view go
 * through view_, which is null until Make has run.
 */
#pragma once

// A collection view built in code on the UIKit harness: a masked list at (20, 20) on the
// 640 x 360 canvas, its content, and a cell template with an "Info" accessory button. The data
// source writes each row into the cell's label and the delegate notes every tap it hears.
#include <memory>
#include <string>
#include <vector>

#include "Platform/Render/CanvasGroup.h"
#include "Platform/Render/Image.h"
#include "Platform/Render/Text.h"
#include "Platform/Scene/RectTransform.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ScrollRect.h"
#include "UIKit/Collection/UICollectionView.h"
#include "UIKit/Support/UIKitHarness.h"

namespace UIKitTests {

// The defaults give ten rows of 40 units, 400 in total, under a viewport of 100, so the list has
// room to scroll unless a test changes the sizes.
struct CollectionSetup {
    glm::vec2 viewport{200, 100};
    glm::vec2 cell{200, 40};
    int spacing = 0;
    UIKit::RectOffset padding;
    int column = 1;
    UIKit::ChildAlignment alignment = UIKit::ChildAlignment::UpperLeft;
    bool controlChildSize = false;
    bool childForceExpand = false;
    bool horizontal = false;
    bool vertical = true;
    int items = 10;
};

class RowSource : public UIKit::IUICollectionViewDataSource, public UIKit::IUICollectionViewDelegate {
public:
    explicit RowSource(int count) : items(count) {}

    int NumberOfItemsInSection(UIKit::UICollectionView&, int) override { return items; }
    UIKit::UICollectionViewCell* CellForItemAtIndexPath(UIKit::UICollectionView& view,
                                                        UIKit::UIIndexPath indexPath) override {
        // A null cell is handed back as the result, with no label written.
        auto* cell = view.DequeueReusableCell();
        if (cell != nullptr) {
            cell->Owner().Find("Label")->GetComponent<Platform::Text>()->SetText(std::to_string(indexPath.Row()));
        }
        return cell;
    }
    void DidSelectRowAtIndexPath(UIKit::UICollectionView&, UIKit::UIIndexPath indexPath) override {
        heard.push_back("select " + indexPath.ToString());
    }
    void AccessoryButtonTappedForRowWith(UIKit::UICollectionView&, UIKit::UIIndexPath indexPath,
                                         const std::string& identifier) override {
        heard.push_back("accessory " + indexPath.ToString() + " " + identifier);
    }

    int items;
    std::vector<std::string> heard;
};

class CollectionViewTest : public UIKitTest {
protected:
    static constexpr glm::vec2 kListOrigin{20, 20};

    UIKit::UICollectionView& Make(const CollectionSetup& setup) {
        using namespace Platform::UiBuilder;
        setup_ = setup;
        // The fixture owns the source and the view gets only a raw pointer, so source_ has to stay
        // alive for as long as the view may call it.
        source_ = std::make_unique<RowSource>(setup.items);
        auto list = Platform::GameObject::Create("List", Platform::TransformKind::Rect);
        Platform::RectTransform& rect = *list->GetRectTransform();
        // Anchors and pivot sit at the parent's top-left corner, where y grows upwards, so 20
        // units below the top edge is an anchored y of -20.
        rect.SetAnchorMin({0, 1});
        rect.SetAnchorMax({0, 1});
        rect.SetPivot({0, 1});
        rect.SetAnchoredPosition({kListOrigin.x, -kListOrigin.y});
        rect.SetSizeDelta(setup.viewport);
        list->AddComponent<Platform::Image>().SetColor(Platform::Color::Black());
        list->AddComponent<Platform::RectMask>();
        // The content takes the viewport's size across the scroll and zero along it; the layout
        // tests expect the view to set that length from the items.
        Platform::GameObject& content = AddRect(*list, "Content", 0, 0, setup.horizontal ? 0 : setup.viewport.x,
                                                setup.horizontal ? setup.viewport.y : 0);
        Platform::GameObject& cell =
            AddBox(content, "Cell", 0, 0, setup.cell.x, setup.cell.y, Platform::Color::White()).Owner();
        cell.AddComponent<Platform::Button>();
        AddLabel(cell, "Label", 0, 0, 40, setup.cell.y, "", 12);
        Platform::GameObject& info =
            AddBox(cell, "Info", setup.cell.x - 20, 5, 16, 16, Platform::Color(0.2f, 0.4f, 1.0f, 1.0f)).Owner();
        info.AddComponent<Platform::Button>();
        auto& cellComponent = cell.AddComponent<UIKit::UICollectionViewCell>();
        cellComponent.accessoryButtons = {info.GetComponent<Platform::Button>()};

        auto& scroll = list->AddComponent<Platform::ScrollRect>();
        scroll.content = content.GetRectTransform();
        scroll.horizontal = setup.horizontal;
        scroll.vertical = setup.vertical;
        // Without inertia a wheel step moves the content by its own amount and stops there, so
        // tests can compare the offset with an exact figure.
        scroll.inertia = false;
        scroll.scrollSensitivity = 1.0f;
        auto& view = list->AddComponent<UIKit::UICollectionView>();
        view.cellTemplate = &cellComponent;
        view.padding = setup.padding;
        view.spacing = setup.spacing;
        view.column = setup.column;
        view.childAlignment = setup.alignment;
        view.controlChildSize = setup.controlChildSize;
        view.childForceExpand = setup.childForceExpand;
        canvas_->Owner().AddChild(std::move(list));
        view.SetDataSource(source_.get());
        view.SetDelegate(source_.get());
        view_ = &view;
        // Tests look up cells as soon as Make returns, so one frame runs first.
        host_.Step();
        return view;
    }

    Platform::ScrollRect& Scroll() const { return *view_->ScrollRect(); }
    Platform::RectTransform& Content() const { return *Scroll().content; }
    // Scrolls by whole canvas units along the list, as the wheel does (one unit a step).
    void ScrollBy(float units) {
        // The pointer has to be over the list for the wheel to reach it: with the default viewport
        // this is (20 + 100, 20 + 50) = (120, 70).
        const glm::vec2 centre = kListOrigin + setup_.viewport * 0.5f;
        host_.Pointers().Scroll(-1, centre, setup_.horizontal ? glm::vec2(-units, 0) : glm::vec2(0, -units));
    }
    float ScrolledBy() const {
        // Scrolling onwards moves the content left in a horizontal list and up in a vertical one,
        // so only x changes sign.
        return setup_.horizontal ? -Content().AnchoredPosition().x : Content().AnchoredPosition().y;
    }

    // The rows presented, in ascending order, each checked to show its own row.
    std::vector<int> PresentedRows() const {
        std::vector<int> rows;
        // Asks for each item in turn and skips those without a cell, so the cost follows the item
        // count. Some tests drop the result and call this for its label checks alone.
        for (int row = 0; row < view_->NumberOfItems(); ++row) {
            if (auto* cell = view_->CellForIndexPath({0, row})) {
                EXPECT_FALSE(cell->Hidden()) << "row " << row;
                EXPECT_EQ(LabelOf(*cell), std::to_string(row));
                rows.push_back(row);
            }
        }
        return rows;
    }
    static std::string LabelOf(const UIKit::UICollectionViewCell& cell) {
        return cell.Owner().Find("Label")->GetComponent<Platform::Text>()->GetText();
    }
    // Every cell the view made (the template excluded).
    std::vector<UIKit::UICollectionViewCell*> AllCells() const {
        std::vector<UIKit::UICollectionViewCell*> cells;
        // The template is a child of the content too; left in, it would put the count one above
        // CreatedCellCount.
        for (auto* cell : Content().Owner().GetComponentsInChildren<UIKit::UICollectionViewCell>(true)) {
            if (cell != view_->cellTemplate) {
                cells.push_back(cell);
            }
        }
        return cells;
    }
    // A row's cell centre on screen (the canvas is not scaled: canvas units are pixels).
    glm::vec2 CentreOfRow(int row) const {
        // The row must have a cell, as the pointer is used unchecked. World y grows upwards and
        // screen y downwards: a centre at 320 on the 360-high canvas comes out as 360 - 320 = 40.
        const Platform::Rect rect = view_->CellForIndexPath({0, row})->Owner().GetRectTransform()->WorldRect();
        const Platform::Rect canvas = canvas_->Owner().GetRectTransform()->WorldRect();
        return {rect.Center().x - canvas.min.x, canvas.Max().y - rect.Center().y};
    }

    CollectionSetup setup_;
    std::unique_ptr<RowSource> source_;
    UIKit::UICollectionView* view_ = nullptr;
};

}  // namespace UIKitTests
