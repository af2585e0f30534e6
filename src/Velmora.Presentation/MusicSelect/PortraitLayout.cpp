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
        landscape_ = {rect->AnchorMin(), rect->AnchorMax(), rect->Pivot(), rect->AnchoredPosition(),
                      rect->SizeDelta()};
    }
}

void PortraitLayout::LateUpdate() {
    auto* rect = Owner().GetComponent<Platform::RectTransform>();
    Platform::GameObject* above = Owner().Parent();
    const auto* parent = rect != nullptr && above != nullptr ? above->GetComponent<Platform::RectTransform>() : nullptr;
    if (parent == nullptr) return;
    const glm::vec2 size = parent->Size();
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
