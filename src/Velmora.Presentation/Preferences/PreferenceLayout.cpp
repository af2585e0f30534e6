/*
 * Switches the columns between the placements the template gave them and a grid worked out from
 * the screen's size. Awake records the template placements, which serve as the landscape layout
 * and also supply the column sizes for the grid, so it has to run before the first Apply.
 * LateUpdate compares sizes and calls Apply when the size changed or nothing was applied yet.
 */
#include "Velmora.Presentation/Preferences/PreferenceLayout.h"

#include <algorithm>

#include <glm/common.hpp>

#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/RectTransform.h"

namespace Velmora::Presentation {

void PreferenceLayout::DescribeFields(Platform::FieldTable<PreferenceLayout>& t) {
    t.Field("header", &PreferenceLayout::header)
        .Field("columns", &PreferenceLayout::columns)
        .Field("margin", &PreferenceLayout::margin)
        .Field("gap", &PreferenceLayout::gap);
}

void PreferenceLayout::Awake() {
    for (Platform::GameObject* column : columns) {
        const Platform::RectTransform* r = column != nullptr ? column->GetRectTransform() : nullptr;
        // A missing column still gets an entry, so that landscape_[i] goes on belonging to
        // columns[i].
        landscape_.push_back(r == nullptr ? Placement{}
                                          : Placement{r->AnchorMin(), r->AnchorMax(), r->Pivot(), r->AnchoredPosition(),
                                                      r->SizeDelta()});
    }
}

void PreferenceLayout::LateUpdate() {
    const Platform::RectTransform* own = Owner().GetRectTransform();
    if (own == nullptr) return;
    const glm::vec2 size = own->Size();
    // Since size_ starts at zero, applied_ makes sure the first pass runs even when the measured
    // size is zero too. A square screen counts as landscape.
    if (applied_ && size == size_) return;
    size_ = size;
    Apply(size.y > size.x);
}

void PreferenceLayout::Apply(bool portrait) {
    portrait_ = portrait;
    applied_ = true;
    if (!portrait) {
        for (std::size_t i = 0; i < columns.size() && i < landscape_.size(); ++i) {
            Platform::RectTransform* r = columns[i] != nullptr ? columns[i]->GetRectTransform() : nullptr;
            if (r == nullptr) continue;
            const Placement& p = landscape_[i];
            r->SetAnchorMin(p.anchorMin);
            r->SetAnchorMax(p.anchorMax);
            r->SetPivot(p.pivot);
            r->SetAnchoredPosition(p.position);
            r->SetSizeDelta(p.size);
            // The placement does not record a scale, so the one set by the portrait grid has to be
            // undone here.
            r->SetScale2D({1.0f, 1.0f});
        }
        return;
    }
    // Two columns a row, centred under the header, all scaled alike to fill the width or the
    // height, whichever is reached first; a last column on its own is centred.
    constexpr std::size_t kPerRow = 2;
    glm::vec2 cell{0.0f};
    // The cell takes the greatest width and the greatest height among the columns, so one cell
    // size fits them all.
    for (const Placement& p : landscape_) cell = glm::max(cell, p.size);
    const std::size_t count = std::min(columns.size(), landscape_.size());
    // Rounds up: 3 columns give (3 + 1) / 2 = 2 rows. With cells of 400 by 300 and a gap of 16 the
    // unscaled grid is 816 by 616. The test on rows below keeps the unsigned rows - 1 from
    // wrapping at zero.
    const std::size_t rows = (count + kPerRow - 1) / kPerRow;
    const glm::vec2 grid{kPerRow * cell.x + (kPerRow - 1) * gap, rows * cell.y + (rows > 0 ? rows - 1 : 0) * gap};
    const Platform::RectTransform* top = header != nullptr ? header->GetRectTransform() : nullptr;
    const float y0 = (top != nullptr ? top->Size().y : 0.0f) + margin * 0.75f;
    // On a 720 by 1280 screen with that grid, a margin of 32 and a header 80 high, y0 is 104, the
    // width allows 656 / 816 = 0.80 and the height 1160 / 616 = 1.88, so the scale is 0.80.
    const float fitWidth = (size_.x - 2.0f * margin) / grid.x;
    const float fitHeight = (size_.y - y0 - margin * 0.5f) / std::max(1.0f, grid.y);
    const float scale = std::clamp(std::min(fitWidth, fitHeight), 0.3f, 2.5f);
    for (std::size_t i = 0; i < count; ++i) {
        Platform::RectTransform* r = columns[i] != nullptr ? columns[i]->GetRectTransform() : nullptr;
        if (r == nullptr) continue;
        const std::size_t row = i / kPerRow;
        const std::size_t column = i % kPerRow;
        const bool alone = column == 0 && i + 1 == count;
        const float x = alone ? -cell.x * 0.5f * scale : (-grid.x * 0.5f + column * (cell.x + gap)) * scale;
        // Anchored at the top centre with the pivot at the top left, so x is the column's left
        // edge measured from the middle and y goes negative downwards.
        r->SetAnchorMin({0.5f, 1.0f});
        r->SetAnchorMax({0.5f, 1.0f});
        r->SetPivot({0.0f, 1.0f});
        r->SetAnchoredPosition({x, -y0 - row * (cell.y + gap) * scale});
        r->SetSizeDelta({cell.x, landscape_[i].size.y});
        r->SetScale2D({scale, scale});
    }
}

}  // namespace Velmora::Presentation
