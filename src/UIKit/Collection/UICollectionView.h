#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "Foundation/Reactive/Subscription.h"
#include "Platform/Scene/FieldTable.h"
#include "UIKit/Collection/IUICollectionViewDataSource.h"
#include "UIKit/Collection/IUICollectionViewDelegate.h"
#include "UIKit/Collection/UICollectionViewCell.h"
#include "UIKit/Collection/UICollectionViewCellLayouter.h"
#include "UIKit/Collection/UIIndexPath.h"
#include "UIKit/UIView.h"

namespace Platform {
class RectTransform;
class ScrollRect;
}  // namespace Platform

namespace UIKit {

enum class ScrollPosition { None = 0, Top = 1, Middle = 2, Bottom = 3 };

// A scrolling list or grid of equal cells on the scroll area of its own object. Only the cells
// of the visible range plus one line exist as presented cells; cells that scroll out are kept
// for reuse and moved, never re-created, so a list of any length costs the same per frame.
// Rebuilds (new data, a new size) and scrolling to an item happen at the end of the frame.
//
// The platform's scroll area has no scroll bars, and the platform has no layout groups or
// size fitters, so the start-up checks look at the scroll directions and content anchors only.
class UICollectionView : public Platform::Reflected<UICollectionView, UIView> {
public:
    static constexpr std::string_view TypeName = "UICollectionView";
    static void DescribeFields(Platform::FieldTable<UICollectionView>& table);

    IUICollectionViewDataSource* DataSource() const { return dataSource_; }
    // Returns the content to the start and hides every cell; the rows come at the next rebuild.
    void SetDataSource(IUICollectionViewDataSource* dataSource);
    IUICollectionViewDelegate* Delegate() const { return actionDelegate_; }
    void SetDelegate(IUICollectionViewDelegate* actionDelegate) { actionDelegate_ = actionDelegate; }

    // The oldest cell free for reuse, else a new copy of the cell template; null when the cell
    // is not a T (or there is no template). A cell of another type goes back to the front of
    // the reusable ones, so asking for the wrong type does not make a new cell on every call.
    template <class T = UICollectionViewCell>
    T* DequeueReusableCell() {
        UICollectionViewCell* cell = DequeueCell();
        T* typed = dynamic_cast<T*>(cell);
        if (cell != nullptr && typed == nullptr) {
            reusableCells_.insert(reusableCells_.begin(), cell);
        }
        return typed;
    }
    // Asks the data source again now and presents what is in range.
    void ReloadData();
    // Centres the item in the viewport at the end of the frame (as far as the ends allow).
    // Only the middle is supported, without animation; other requests warn and do that.
    void ScrollToRowAt(UIIndexPath indexPath, ScrollPosition position, bool animated);

    Platform::ScrollRect* ScrollRect();

    // For designers: ten copies of the cell template laid out as rows 0 to 9; HidePreview
    // removes everything under the content.
    void PreviewCells();
    void HidePreview();

    // What is on show.
    int NumberOfItems() const { return numberOfItemsInSection_; }
    UIIndexPath CurrentTopIndex() const { return currentTopIndex_; }
    int CurrentViewCellNumber() const { return currentViewCellNumber_; }
    // The presented cell of a path, or null.
    UICollectionViewCell* CellForIndexPath(UIIndexPath indexPath) const;
    std::size_t PresentedCellCount() const { return presented_.size(); }
    std::size_t ReusableCellCount() const { return reusableCells_.size(); }
    // Cells copied from the template since the view was made.
    int CreatedCellCount() const { return createdCells_; }
    const UICollectionViewCellLayouter& Layouter() const { return layouter_; }

    UICollectionViewCell* cellTemplate = nullptr;
    RectOffset padding;
    int spacing = 0;
    ChildAlignment childAlignment = ChildAlignment::UpperLeft;
    bool controlChildSize = false;
    bool childForceExpand = false;
    int column = 1;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    friend class UICollectionViewCell;
    struct Presented {
        UIIndexPath indexPath;
        UICollectionViewCell* cell;
    };

    Platform::RectTransform* Content();
    Platform::RectTransform* Viewport();
    glm::vec2 TemplateSize() const;
    UICollectionViewCell* DequeueCell();
    void CheckSetup();
    void Reset();
    void Rebuild();
    void BuildLayouter(Platform::RectTransform& content);
    void FitContent(int items);
    UIIndexPath IndexUnderScrollPosition() const;
    float PositionOfIndex(UIIndexPath indexPath) const;
    void ScrollToPending();
    void OnScroll();
    void OnPositionUpdate(UIIndexPath top, int count);
    void PresentCell(UIIndexPath indexPath);
    void DismissCell(std::size_t presentedIndex);
    void DismissAllCells();
    void ReserveForCells();
    void CellSelected(UICollectionViewCell& cell);
    void CellAccessoryTapped(UICollectionViewCell& cell, const std::string& identifier);

    IUICollectionViewDataSource* dataSource_ = nullptr;
    IUICollectionViewDelegate* actionDelegate_ = nullptr;
    int numberOfItemsInSection_ = 0;
    UICollectionViewCellLayouter layouter_;
    bool layouterBuilt_ = false;
    Platform::ScrollRect* scrollRect_ = nullptr;
    std::vector<UICollectionViewCell*> reusableCells_;  // oldest first
    // The presented cells in presentation order (a handful: a flat list beats a map here and
    // never allocates once its room is made).
    std::vector<Presented> presented_;
    std::vector<UIIndexPath> shouldEnqueueCells_;
    int currentViewCellNumber_ = 0;
    UIIndexPath currentTopIndex_;
    int rangeSize_ = 0;
    bool isHorizontal_ = false;
    bool rebuildRequired_ = false;
    bool hasScrollPath_ = false;
    UIIndexPath scrollPath_;
    int createdCells_ = 0;
    glm::vec2 lastSize_{-1.0f};
    Foundation::Subscription scrollSubscription_;
};

}  // namespace UIKit
