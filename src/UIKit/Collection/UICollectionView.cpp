/*
 * Shows a long list with about as many cells as fill the viewport, reusing those that scroll out.
 * LateUpdate or ReloadData leads to Rebuild, which asks the data source for the item count, builds
 * the layouter, sizes the content and works out how many cells to keep. After that a scroll turns
 * the content's position into a first row, and OnPositionUpdate dismisses the cells outside the
 * range and presents the missing ones. Cells pass between a presented and a reusable list. It
 * needs a data source and a scroll rect with a content.
 */
#include "UIKit/Collection/UICollectionView.h"

#include <algorithm>
#include <cmath>

#include "Foundation/Log/Log.h"
#include "Platform/Scene/FieldCodec.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/RectTransform.h"
#include "Platform/UI/ScrollRect.h"

namespace UIKit {

namespace {

// [left, right, top, bottom] or {"left": …, "right": …, "top": …, "bottom": …}.
RectOffset DecodePadding(const nlohmann::json& value) {
    auto side = [&value](int index, const char* name) {
        const nlohmann::json& v = value.is_array() ? value.at(static_cast<std::size_t>(index)) : value.at(name);
        return Platform::FieldCodec<int>::Decode(v);
    };
    // The count of four together with the four names means a missing, extra or misspelt side is
    // refused, not read as zero.
    if ((value.is_array() && value.size() == 4) ||
        (value.is_object() && value.size() == 4 && value.contains("left") && value.contains("right") &&
         value.contains("top") && value.contains("bottom"))) {
        return {side(0, "left"), side(1, "right"), side(2, "top"), side(3, "bottom")};
    }
    Platform::Detail::ExpectedButGot("[left, right, top, bottom]", value);
}

}  // namespace

void UICollectionView::DescribeFields(Platform::FieldTable<UICollectionView>& table) {
    table.Field("cellTemplate", &UICollectionView::cellTemplate)
        .Field("padding", &UICollectionView::padding, DecodePadding)
        .Field("spacing", &UICollectionView::spacing)
        .Field("childAlignment", &UICollectionView::childAlignment,
               Platform::EnumDecoder<ChildAlignment>(
                   {{"UpperLeft", ChildAlignment::UpperLeft}, {"Center", ChildAlignment::Center}}))
        .Field("controlChildSize", &UICollectionView::controlChildSize)
        .Field("childForceExpand", &UICollectionView::childForceExpand)
        .Field("column", &UICollectionView::column);
}

Platform::ScrollRect* UICollectionView::ScrollRect() {
    // Looked up again as long as none was found, so a scroll rect added later is still picked up.
    if (scrollRect_ == nullptr) {
        scrollRect_ = GetComponent<Platform::ScrollRect>();
    }
    return scrollRect_;
}

Platform::RectTransform* UICollectionView::Content() {
    Platform::ScrollRect* scroll = ScrollRect();
    return scroll == nullptr ? nullptr : scroll->content;
}

Platform::RectTransform* UICollectionView::Viewport() {
    Platform::ScrollRect* scroll = ScrollRect();
    return scroll == nullptr ? Owner().GetRectTransform() : scroll->ViewportRect();
}

glm::vec2 UICollectionView::TemplateSize() const {
    const Platform::RectTransform* rect = cellTemplate == nullptr ? nullptr : cellTemplate->Owner().GetRectTransform();
    return rect == nullptr ? glm::vec2(0.0f) : rect->Size();
}

void UICollectionView::Awake() {
    UIView::Awake();
    if (cellTemplate != nullptr) {
        cellTemplate->SetHidden(true);
    }
}

void UICollectionView::Start() {
    CheckSetup();
}

void UICollectionView::CheckSetup() {
    Platform::ScrollRect* scroll = ScrollRect();
    if (scroll == nullptr || scroll->content == nullptr) {
        Foundation::Log::Warning("{} : UICollectionView needs a ScrollRect with a content on its object.",
                                 Owner().Name());
        return;
    }
    // The visible range is worked out along one axis, so with both directions on the vertical one
    // is kept.
    if (scroll->horizontal && scroll->vertical) {
        scroll->horizontal = false;
        Foundation::Log::Warning("UICollectionView does not support multi direction scroll.");
    }
    const Platform::RectTransform& content = *scroll->content;
    if (scroll->horizontal) {
        // The scrolled distance is read straight from the content's anchored position, which works
        // when zero means the start of the list: the left edge here, the top edge for a vertical
        // list.
        if (content.AnchorMin().x != 0.0f || content.AnchorMax().x != 0.0f) {
            Foundation::Log::Warning("UICollectionView horizontal scroll mode allows the left anchor only.");
        }
    } else if (content.AnchorMin().y != 1.0f || content.AnchorMax().y != 1.0f) {
        Foundation::Log::Warning("UICollectionView vertical scroll mode allows the top anchor only.");
    }
}

void UICollectionView::OnEnable() {
    if (Platform::ScrollRect* scroll = ScrollRect()) {
        scrollSubscription_ = scroll->ValueChanged().Subscribe([this](const glm::vec2&) { OnScroll(); });
    }
}

void UICollectionView::OnDisable() {
    scrollSubscription_.Dispose();
}

void UICollectionView::OnDestroy() {
    // The cells live under the content and go with this object; they are not touched again.
    scrollSubscription_.Dispose();
    presented_.clear();
    reusableCells_.clear();
    UIView::OnDestroy();
}

void UICollectionView::SetDataSource(IUICollectionViewDataSource* dataSource) {
    Reset();
    // The build waits for the next LateUpdate, so the new source is not asked for anything inside
    // this call.
    rebuildRequired_ = true;
    dataSource_ = dataSource;
}

void UICollectionView::Reset() {
    currentViewCellNumber_ = 0;
    // With no items, a scroll event raised by moving the content below finds an empty range and
    // asks the old source for no cell.
    numberOfItemsInSection_ = 0;
    currentTopIndex_ = UIIndexPath::Zero();
    DismissAllCells();
    Platform::ScrollRect* scroll = ScrollRect();
    Platform::RectTransform* content = Content();
    if (scroll == nullptr || content == nullptr) {
        return;
    }
    scroll->StopMovement();
    glm::vec2 position = content->AnchoredPosition();
    position[scroll->horizontal ? 0 : 1] = 0.0f;
    content->SetAnchoredPosition(position);
}

void UICollectionView::ReloadData() {
    // Makes the range look new to OnPositionUpdate, which would otherwise return early for an
    // unchanged top row and leave the list empty. The scroll position is kept, unlike in Reset.
    currentViewCellNumber_ = 0;
    DismissAllCells();
    Rebuild();
}

void UICollectionView::ScrollToRowAt(UIIndexPath indexPath, ScrollPosition position, bool animated) {
    if (animated) {
        Foundation::Log::Warning("ScroolToRowAt animated is not implemented.");
    }
    if (position != ScrollPosition::Middle) {
        Foundation::Log::Warning(
            "ScroolToRowAt ScrollPosition is not implemented. ScrollPosition.Midle will be applied.");
    }
    // Just noted, so it may be called before the first layout; LateUpdate carries it out once the
    // layouter is built. A second call before then replaces the first.
    scrollPath_ = indexPath;
    hasScrollPath_ = true;
}

void UICollectionView::LateUpdate() {
    if (const Platform::RectTransform* rect = Owner().GetRectTransform()) {
        const glm::vec2 size = rect->Size();
        if (size != lastSize_) {
            lastSize_ = size;
            rebuildRequired_ = true;
        }
    }
    // The rebuild goes first, so a pending scroll is measured against the new item count and
    // content size.
    if (rebuildRequired_) {
        Rebuild();
    }
    if (hasScrollPath_ && layouterBuilt_) {
        ScrollToPending();
    }
}

void UICollectionView::Rebuild() {
    // Cleared even when nothing can be built yet, so an unfinished set-up is not retried every
    // frame; a new size, a new data source or ReloadData tries again.
    rebuildRequired_ = false;
    Platform::ScrollRect* scroll = ScrollRect();
    Platform::RectTransform* content = Content();
    if (dataSource_ == nullptr || scroll == nullptr || content == nullptr) {
        return;
    }
    isHorizontal_ = scroll->horizontal;
    const int items = std::max(0, dataSource_->NumberOfItemsInSection(*this, 0));
    if (items != numberOfItemsInSection_) {
        // A range that did not move must still drop the rows that are gone and show new ones.
        currentViewCellNumber_ = 0;
    }
    numberOfItemsInSection_ = items;

    BuildLayouter(*content);
    FitContent(items);
    // A new width (or spacing, or column count) moves the cells that stay presented too.
    for (const Presented& p : presented_) {
        if (Platform::RectTransform* rect = p.cell->Owner().GetRectTransform()) {
            layouter_.LayoutCell(*rect, p.indexPath.Row());
        }
    }

    const int axis = isHorizontal_ ? 0 : 1;
    const float viewportExtent = Viewport()->Size()[axis];
    const float templateExtent = TemplateSize()[axis];
    // One line is added to those that fit, because a list stopped part-way through a line shows
    // pieces at both ends. A viewport of 500 with cells 120 high gives ceil(4.17) = 5 lines, 6
    // with the extra one, and so 12 cells in two columns. A template without a size leaves a
    // single line.
    const int visibleLines = templateExtent > 0.0f ? static_cast<int>(std::ceil(viewportExtent / templateExtent)) : 0;
    rangeSize_ = layouter_.Column() * (visibleLines + 1);
    ReserveForCells();
    OnPositionUpdate(IndexUnderScrollPosition(), rangeSize_);
}

void UICollectionView::BuildLayouter(Platform::RectTransform& content) {
    // The fields are copied at each build, so a change to the spacing or the column count shows
    // after the next Rebuild.
    UICollectionViewCellLayouter::Settings settings;
    settings.padding = padding;
    settings.spacing = spacing;
    settings.childAlignment = childAlignment;
    settings.controlChildSize = controlChildSize;
    settings.childForceExpand = childForceExpand;
    settings.column = column;
    settings.isHorizontal = isHorizontal_;
    layouter_ = UICollectionViewCellLayouter(settings, TemplateSize(), content);
    // From here on OnScroll and a pending ScrollToRowAt may use the layouter.
    layouterBuilt_ = true;
}

void UICollectionView::FitContent(int items) {
    Platform::RectTransform& content = *layouter_.Content();
    const int axis = isHorizontal_ ? 0 : 1;
    glm::vec2 size = content.SizeDelta();
    size[axis] = layouter_.ContentExtent(items);
    content.SetSizeDelta(size);

    // A shorter list can leave the content scrolled past its end. If its height drops from 2000 to
    // 800 in a viewport of 600, the room is 200 and a position of 1400 is pulled back to 200.
    const glm::vec2 room = glm::max(content.Size() - Viewport()->Size(), glm::vec2(0.0f));
    glm::vec2 position = content.AnchoredPosition();
    // Vertical content moves up (y from 0) to scroll, horizontal content left (x down to -room).
    if (isHorizontal_) {
        position.x = std::clamp(position.x, -room.x, 0.0f);
    } else {
        position.y = std::clamp(position.y, 0.0f, room.y);
    }
    if (position != content.AnchoredPosition()) {
        content.SetAnchoredPosition(position);
    }
}

UIIndexPath UICollectionView::IndexUnderScrollPosition() const {
    const Platform::RectTransform* content = layouter_.Content();
    const float step = layouter_.Step();
    if (content == nullptr || step <= 0.0f) {
        return UIIndexPath::Zero();
    }
    // Measured from the first line, not the content's edge: with a leading padding the
    // first line stays in range until it has really scrolled out.
    const float scrolled = isHorizontal_ ? -content->AnchoredPosition().x : content->AnchoredPosition().y;
    const float position = std::max(0.0f, scrolled - layouter_.LeadingPadding());
    const int line = static_cast<int>(std::floor(position / step));
    return {0, std::clamp(line * layouter_.Column(), 0, numberOfItemsInSection_)};
}

float UICollectionView::PositionOfIndex(UIIndexPath indexPath) const {
    const glm::vec2 size = layouter_.Size();
    const int line = indexPath.Row() / layouter_.Column();
    const float centre =
        layouter_.LeadingPadding() + size[isHorizontal_ ? 0 : 1] * 0.5f + layouter_.Step() * static_cast<float>(line);
    return isHorizontal_ ? -centre : centre;
}

void UICollectionView::ScrollToPending() {
    hasScrollPath_ = false;
    Platform::RectTransform* content = layouter_.Content();
    if (content == nullptr) {
        return;
    }
    const float p = PositionOfIndex(scrollPath_);
    const glm::vec2 room = glm::max(content->Size() - Viewport()->Size(), glm::vec2(0.0f));
    glm::vec2 position = content->AnchoredPosition();
    // Clamped to the scrollable room, so the last items do not leave a gap under them.
    if (isHorizontal_) {
        position.x = std::clamp(p + Viewport()->Size().x * 0.5f, -room.x, 0.0f);
    } else {
        // Half a viewport less puts the row in the middle: a centre of 290 in a viewport of 400
        // gives 90. A centre of 70 would give -130 and is held at 0, so the first rows stay nearer
        // the top.
        position.y = std::clamp(p - Viewport()->Size().y * 0.5f, 0.0f, room.y);
    }
    if (Platform::ScrollRect* scroll = ScrollRect()) {
        scroll->StopMovement();
    }
    content->SetAnchoredPosition(position);
    // Called directly so the cells are in place within this frame, whether or not moving the
    // content raises a scroll event; a second call with the same range does nothing.
    OnScroll();
}

void UICollectionView::OnScroll() {
    if (!layouterBuilt_ || dataSource_ == nullptr) {
        return;
    }
    OnPositionUpdate(IndexUnderScrollPosition(), rangeSize_);
}

void UICollectionView::OnPositionUpdate(UIIndexPath top, int count) {
    // A scroll that stays within one line ends here without touching a cell. Code that needs the
    // same range filled again sets currentViewCellNumber_ to zero first.
    if (top == currentTopIndex_ && count == currentViewCellNumber_) {
        return;
    }
    currentTopIndex_ = top;
    currentViewCellNumber_ = count;
    // The range in view is rows [first, last): contiguous, so it needs no set of its own.
    const int first = top.Row();
    const int last = std::min(top.Row() + count, numberOfItemsInSection_);
    auto inRange = [first, last](UIIndexPath path) { return path.Row() >= first && path.Row() < last; };

    // The paths are collected first because DismissCell erases from presented_, which this loop is
    // walking. Dismissing before presenting lets freed cells serve the new rows: going from rows
    // 0-11 to 2-13 frees two cells, which rows 12 and 13 can take instead of fresh copies.
    shouldEnqueueCells_.clear();
    for (const Presented& p : presented_) {
        if (!inRange(p.indexPath)) {
            shouldEnqueueCells_.push_back(p.indexPath);
        }
    }
    for (UIIndexPath path : shouldEnqueueCells_) {
        for (std::size_t i = 0; i < presented_.size(); ++i) {
            if (presented_[i].indexPath == path) {
                DismissCell(i);
                break;
            }
        }
    }
    for (int row = first; row < last; ++row) {
        if (CellForIndexPath({0, row}) == nullptr) {
            PresentCell({0, row});
        }
    }
}

UICollectionViewCell* UICollectionView::CellForIndexPath(UIIndexPath indexPath) const {
    // The search covers the presented cells, not all items, and null is how OnPositionUpdate knows
    // that a row still needs a cell.
    for (const Presented& p : presented_) {
        if (p.indexPath == indexPath) {
            return p.cell;
        }
    }
    return nullptr;
}

UICollectionViewCell* UICollectionView::DequeueCell() {
    if (!reusableCells_.empty()) {
        // The cell that has waited longest goes first, with whatever it last showed; the caller
        // has to fill it anew.
        UICollectionViewCell* cell = reusableCells_.front();
        reusableCells_.erase(reusableCells_.begin());
        return cell;
    }
    if (cellTemplate == nullptr) {
        Foundation::Log::Warning("{} : UICollectionView has no cell template to make cells from.", Owner().Name());
        return nullptr;
    }
    Platform::RectTransform* content = Content();
    Platform::GameObject& parent = content != nullptr ? content->Owner() : Owner();
    Platform::GameObject& copy = parent.AddChild(cellTemplate->Owner().Clone());
    // A new cell is in neither list until PresentCell records it, so the count is what lets the
    // lists reserve room for it.
    ++createdCells_;
    ReserveForCells();
    return copy.GetComponent<UICollectionViewCell>();
}

void UICollectionView::ReserveForCells() {
    // Room for every cell there is, so moving cells between the lists never allocates.
    const auto room = static_cast<std::size_t>(std::max(createdCells_, rangeSize_)) + 1;
    presented_.reserve(room);
    reusableCells_.reserve(room);
    shouldEnqueueCells_.reserve(room);
}

void UICollectionView::PresentCell(UIIndexPath indexPath) {
    UICollectionViewCell* cell = dataSource_->CellForItemAtIndexPath(*this, indexPath);
    // The row stays empty and the rest are still presented. As it is not recorded, the source is
    // asked for it again at the next change of range.
    if (cell == nullptr) {
        Foundation::Log::Warning("{} : the data source gave no cell for {}.", Owner().Name(), indexPath.ToString());
        return;
    }
    cell->SetHidden(false);
    Platform::RectTransform* content = layouter_.Content();
    Platform::RectTransform* rect = cell->Owner().GetRectTransform();
    if (content != nullptr && rect != nullptr) {
        if (cell->Owner().Parent() != &content->Owner()) {
            cell->Owner().SetParent(&content->Owner());
        }
        layouter_.LayoutCell(*rect, indexPath.Row());
    }
    cell->PresentFor(*this, indexPath);
    presented_.push_back({indexPath, cell});
}

void UICollectionView::DismissCell(std::size_t presentedIndex) {
    // A copy, since the erase ends the life of the entry. The cell leaves the list before its
    // callbacks run, so CellForIndexPath no longer finds it from there.
    const Presented p = presented_[presentedIndex];
    presented_.erase(presented_.begin() + static_cast<std::ptrdiff_t>(presentedIndex));
    p.cell->EndPresenting();
    p.cell->DidEndDisplaying();
    // A cell that scrolled out stays where it is (outside the viewport) until it is reused;
    // one whose row no longer exists would be seen, so it hides.
    if (p.indexPath.Row() >= numberOfItemsInSection_) {
        p.cell->SetHidden(true);
    }
    reusableCells_.push_back(p.cell);
}

void UICollectionView::DismissAllCells() {
    while (!presented_.empty()) {
        DismissCell(0);
    }
    // These cells may still lie inside the viewport, unlike ones that scrolled out, so every
    // waiting cell is hidden; PresentCell shows it again on reuse.
    for (UICollectionViewCell* cell : reusableCells_) {
        cell->SetHidden(true);
    }
}

void UICollectionView::CellSelected(UICollectionViewCell& cell) {
    if (actionDelegate_ != nullptr) {
        // The path is read from the cell at the moment of the tap, so a reused cell reports the
        // row it was last presented for.
        actionDelegate_->DidSelectRowAtIndexPath(*this, cell.PresentedIndexPath());
    }
}

void UICollectionView::CellAccessoryTapped(UICollectionViewCell& cell, const std::string& identifier) {
    if (actionDelegate_ != nullptr) {
        actionDelegate_->AccessoryButtonTappedForRowWith(*this, cell.PresentedIndexPath(), identifier);
    }
}

void UICollectionView::PreviewCells() {
    Platform::RectTransform* content = Content();
    if (content == nullptr || cellTemplate == nullptr) {
        return;
    }
    // This must come first: it clears an earlier preview and also builds the layouter that places
    // the copies below. They enter neither list and are filled by no data source.
    HidePreview();
    constexpr int kPreviewItems = 10;
    for (int row = 0; row < kPreviewItems; ++row) {
        Platform::GameObject& copy = content->Owner().AddChild(cellTemplate->Owner().Clone());
        copy.SetActive(true);
        if (Platform::RectTransform* rect = copy.GetRectTransform()) {
            layouter_.LayoutCell(*rect, row);
        }
    }
    FitContent(kPreviewItems);
}

void UICollectionView::HidePreview() {
    Platform::RectTransform* content = Content();
    if (content == nullptr) {
        return;
    }
    // The cells go too, so the view forgets them; the template stays to make new ones.
    DismissAllCells();
    reusableCells_.clear();
    // Makes the next range count as new, so the view can fill itself again after the preview.
    currentViewCellNumber_ = 0;
    isHorizontal_ = ScrollRect()->horizontal;
    BuildLayouter(*content);
    FitContent(0);
    for (Platform::GameObject* child : content->Owner().Children()) {
        // Whatever else stands under the content is destroyed, not just preview copies, so objects
        // that must last belong elsewhere.
        if (cellTemplate == nullptr || child != &cellTemplate->Owner()) {
            child->Destroy();
        }
    }
}

}  // namespace UIKit
