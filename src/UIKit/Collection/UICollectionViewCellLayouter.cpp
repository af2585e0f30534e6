/*
 * Computes cell positions and the content length for a grid of equal cells. The constructor
 * settles cell size, gaps, anchors and the first cell's offset from the settings and the content's
 * size at that moment, and the other methods only read those results. A content resized across the
 * scroll therefore needs a new layouter.
 */
#include "UIKit/Collection/UICollectionViewCellLayouter.h"

#include <algorithm>

#include "Platform/Scene/RectTransform.h"

namespace UIKit {

UICollectionViewCellLayouter::UICollectionViewCellLayouter(const Settings& settings, glm::vec2 cellSize,
                                                           Platform::RectTransform& content)
    : contentTransform_(&content),
      isHorizontal_(settings.isHorizontal),
      size_(cellSize),
      spacing_(static_cast<float>(settings.spacing)),
      // A column count below one would divide by zero; one line of one is the least there is.
      column_(std::max(1, settings.column)),
      padding_(settings.padding),
      spaceNumber_(column_ - 1) {
    const glm::vec2 contentSize = content.Size();
    contentInnerSize_ = isHorizontal_
                            ? static_cast<int>(contentSize.y - static_cast<float>(padding_.top + padding_.bottom))
                            : static_cast<int>(contentSize.x - static_cast<float>(padding_.right + padding_.left));
    const int cross = isHorizontal_ ? 1 : 0;
    const auto inner = static_cast<float>(contentInnerSize_);
    const auto columns = static_cast<float>(column_);
    const auto spaces = static_cast<float>(spaceNumber_);
    // Cells share the room left after the gaps: an inner width of 320, spacing 10 and 3 columns
    // give (320 - 20) / 3 = 100. controlChildSize without childForceExpand changes nothing.
    if (settings.controlChildSize && settings.childForceExpand) {
        size_[cross] = (inner - spacing_[cross] * spaces) / columns;
    } else if (settings.childForceExpand) {
        // Cells keep their size and the gaps grow, in whole units and never below the set spacing:
        // inner 320 with 3 cells of 90 gives 50 / 3, cut to 16.
        spacing_[cross] =
            std::max(spacing_[cross], static_cast<float>(static_cast<int>((inner - size_[cross] * columns) / columns)));
    }

    if (settings.childAlignment == ChildAlignment::UpperLeft) {
        anchorMin_ = anchorMax_ = {0.0f, 1.0f};
        alignmentOffset_ = {static_cast<float>(padding_.left), static_cast<float>(padding_.top)};
    } else if (!isHorizontal_) {
        anchorMin_ = anchorMax_ = {0.5f, 1.0f};
        // Half the line's width, so the line straddles the centre anchor. The cap at half the
        // inner width keeps a line that is too wide from starting further left than that.
        const float half = (size_.x * columns + spacing_.x * spaces) * 0.5f;
        alignmentOffset_ = {-std::min(half, static_cast<float>(contentInnerSize_ / 2)),
                            static_cast<float>(padding_.top)};
    } else {
        anchorMin_ = anchorMax_ = {0.0f, 0.5f};
        const float half = (size_.y * columns + spacing_.y * spaces) * 0.5f;
        alignmentOffset_ = {static_cast<float>(padding_.left),
                            -std::min(half, static_cast<float>(contentInnerSize_ / 2))};
    }
}

void UICollectionViewCellLayouter::LayoutCell(Platform::RectTransform& cell, int row) const {
    const int line = row / column_;
    const int place = row % column_;
    const auto slotX = static_cast<float>(isHorizontal_ ? line : place);
    const auto slotY = static_cast<float>(isHorizontal_ ? place : line);
    const float left = alignmentOffset_.x + (size_.x + spacing_.x) * slotX;
    const float top = -(size_.y + spacing_.y) * slotY - alignmentOffset_.y;
    cell.SetAnchorMin(anchorMin_);
    cell.SetAnchorMax(anchorMax_);
    cell.SetSizeDelta(size_);
    const glm::vec2 pivot = cell.Pivot();
    cell.SetAnchoredPosition({left + pivot.x * size_.x, top - size_.y + pivot.y * size_.y});
}

float UICollectionViewCellLayouter::ContentExtent(int items) const {
    // Rounds up so that a part-filled line counts whole: 7 items in 3 columns make 3 lines.
    const int lines = (std::max(0, items) + column_ - 1) / column_;
    const auto count = static_cast<float>(lines);
    if (isHorizontal_) {
        return std::max(0.0f, spacing_.x * (count - 1.0f)) + size_.x * count +
               static_cast<float>(padding_.left + padding_.right);
    }
    // With no items the gap term would be minus one spacing; the clamp leaves just the padding.
    return std::max(0.0f, spacing_.y * (count - 1.0f)) + size_.y * count +
           static_cast<float>(padding_.top + padding_.bottom);
}

float UICollectionViewCellLayouter::Step() const {
    return isHorizontal_ ? size_.x + spacing_.x : size_.y + spacing_.y;
}

float UICollectionViewCellLayouter::LeadingPadding() const {
    return static_cast<float>(isHorizontal_ ? padding_.left : padding_.top);
}

}  // namespace UIKit
