/*
 * Switches one rectangle between two placements as the screen's shape changes. Awake keeps the
 * rectangle's own values as the landscape placement; LateUpdate then compares the sides of the
 * outermost rectangle above it and calls Apply only when the shape differs from the one last
 * applied. Between such changes nothing is written, so values set by other code stay until the
 * next crossing.
 */
#include "Velmora.Presentation/MusicSelect/PortraitLayout.h"

#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/RectTransform.h"

namespace Velmora::Presentation {

void PortraitLayout::DescribeFields(Platform::FieldTable<PortraitLayout>& table) {
    table.Field("anchorMin", &PortraitLayout::anchorMin)
        .Field("anchorMax", &PortraitLayout::anchorMax)
        .Field("pivot", &PortraitLayout::pivot)
        .Field("anchoredPosition", &PortraitLayout::anchoredPosition)
        .Field("sizeDelta", &PortraitLayout::sizeDelta);
}

void PortraitLayout::Awake() {
    if (auto* rect = Owner().GetComponent<Platform::RectTransform>()) {
        landscape_ = {rect->AnchorMin(), rect->AnchorMax(), rect->Pivot(), rect->AnchoredPosition(), rect->SizeDelta()};
    }
}

void PortraitLayout::LateUpdate() {
    auto* rect = Owner().GetComponent<Platform::RectTransform>();
    // The screen's shape decides, not the parent's: the canvas is the topmost rectangle.
    const Platform::RectTransform* screen = nullptr;
    // Climbs to the root without stopping, so the last rectangle found is the outermost. With none
    // above, the placement is left alone.
    for (Platform::GameObject* above = Owner().Parent(); above != nullptr; above = above->Parent()) {
        if (auto* found = above->GetComponent<Platform::RectTransform>()) screen = found;
    }
    if (rect == nullptr || screen == nullptr) return;
    const glm::vec2 size = screen->Size();
    // A square counts as landscape. Since portrait_ starts at -1, the first pass to get here
    // applies a placement either way.
    const int portrait = size.y > size.x ? 1 : 0;
    if (portrait == portrait_) return;
    portrait_ = portrait;
    Apply(portrait == 1 ? Placement{anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta} : landscape_);
}

void PortraitLayout::Apply(const Placement& placement) {
    auto* rect = Owner().GetComponent<Platform::RectTransform>();
    rect->SetAnchorMin(placement.anchorMin);
    rect->SetAnchorMax(placement.anchorMax);
    rect->SetPivot(placement.pivot);
    rect->SetAnchoredPosition(placement.anchoredPosition);
    rect->SetSizeDelta(placement.sizeDelta);
}

}  // namespace Velmora::Presentation
