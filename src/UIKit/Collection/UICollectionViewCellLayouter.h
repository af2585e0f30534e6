#pragma once

#include <glm/vec2.hpp>

namespace Platform {
class RectTransform;
}

namespace UIKit {

// Inner margins of a collection view's content, in canvas units.
struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    friend bool operator==(const RectOffset&, const RectOffset&) = default;
};

enum class ChildAlignment { UpperLeft = 0, Center = 1 };

// Where each cell of a fixed grid of equal cells goes inside the scroll content. Vertical
// lists fill each line left to right and grow downwards; horizontal ones fill each column top
// to bottom and grow to the right. Rebuilt from the view's settings on every rebuild.
class UICollectionViewCellLayouter {
public:
    struct Settings {
        RectOffset padding;
        int spacing = 0;
        ChildAlignment childAlignment = ChildAlignment::UpperLeft;
        bool controlChildSize = false;
        bool childForceExpand = false;
        int column = 1;
        bool isHorizontal = false;
    };

    UICollectionViewCellLayouter() = default;
    // cellSize: the cell template's size; the content's size across the scroll gives the room.
    UICollectionViewCellLayouter(const Settings& settings, glm::vec2 cellSize, Platform::RectTransform& content);

    // Puts one cell's rectangle in its slot (the cell must already be a child of the content).
    void LayoutCell(Platform::RectTransform& cell, int row) const;
    // The content's size along the scroll for n items.
    float ContentExtent(int items) const;
    // The distance from one line to the next along the scroll.
    float Step() const;
    // The padding before the first line along the scroll.
    float LeadingPadding() const;

    glm::vec2 Size() const { return size_; }
    glm::vec2 Spacing() const { return spacing_; }
    glm::vec2 AlignmentOffset() const { return alignmentOffset_; }
    glm::vec2 AnchorMin() const { return anchorMin_; }
    glm::vec2 AnchorMax() const { return anchorMax_; }
    int Column() const { return column_; }
    bool IsHorizontal() const { return isHorizontal_; }
    Platform::RectTransform* Content() const { return contentTransform_; }

private:
    Platform::RectTransform* contentTransform_ = nullptr;
    bool isHorizontal_ = false;
    glm::vec2 size_{0.0f};
    glm::vec2 spacing_{0.0f};
    glm::vec2 anchorMin_{0.0f, 1.0f};
    glm::vec2 anchorMax_{0.0f, 1.0f};
    glm::vec2 alignmentOffset_{0.0f};
    int column_ = 1;
    RectOffset padding_;
    int contentInnerSize_ = 0;
    int spaceNumber_ = 0;
};

}  // namespace UIKit
