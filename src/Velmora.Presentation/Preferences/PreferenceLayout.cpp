#include "Velmora.Presentation/Preferences/PreferenceLayout.h"

#include <algorithm>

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
        landscape_.push_back(r == nullptr ? Placement{}
                                          : Placement{r->AnchorMin(), r->AnchorMax(), r->Pivot(),
                                                      r->AnchoredPosition(), r->SizeDelta()});
    }
}

void PreferenceLayout::LateUpdate() {
    const Platform::RectTransform* own = Owner().GetRectTransform();
    if (own == nullptr) return;
    const glm::vec2 size = own->Size();
    if (applied_ && size == size_) return;
    size_ = size;
    Apply(size.y > size.x);
}

void PreferenceLayout::Apply(bool portrait) {
    portrait_ = portrait;
    applied_ = true;
    const Platform::RectTransform* top = header != nullptr ? header->GetRectTransform() : nullptr;
    float y = -((top != nullptr ? top->Size().y : 0.0f) + margin * 0.75f);
    // Stacked, the columns shrink together when the screen is not tall enough for all of them.
    float needed = 0.0f;
    for (const Placement& p : landscape_) needed += p.size.y + gap;
    const float room = size_.y + y - margin * 0.5f;
    const float scale = portrait && needed > 0.0f && room < needed ? std::max(0.3f, room / needed) : 1.0f;
    for (std::size_t i = 0; i < columns.size() && i < landscape_.size(); ++i) {
        Platform::RectTransform* r = columns[i] != nullptr ? columns[i]->GetRectTransform() : nullptr;
        if (r == nullptr) continue;
        const Placement& p = landscape_[i];
        if (!portrait) {
            r->SetAnchorMin(p.anchorMin);
            r->SetAnchorMax(p.anchorMax);
            r->SetPivot(p.pivot);
            r->SetAnchoredPosition(p.position);
            r->SetSizeDelta(p.size);
            r->SetScale2D({1.0f, 1.0f});
            continue;
        }
        // Stretched across the screen; the content inside keeps its left-aligned layout.
        r->SetAnchorMin({0.0f, 1.0f});
        r->SetAnchorMax({1.0f, 1.0f});
        r->SetPivot({0.5f, 1.0f});
        r->SetAnchoredPosition({0.0f, y});
        r->SetSizeDelta({(size_.x - 2.0f * margin) / scale - size_.x, p.size.y});
        r->SetScale2D({scale, scale});
        y -= (p.size.y + gap) * scale;
    }
}

}  // namespace Velmora::Presentation
