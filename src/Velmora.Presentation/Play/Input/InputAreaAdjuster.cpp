/*
 * Sizes the touch area to its parent, or to a centred 16 : 9 band when the parent is narrower.
 */
#include "Velmora.Presentation/Play/Input/InputAreaAdjuster.h"

#include "Platform/Scene/RectTransform.h"

namespace Velmora::Presentation {

namespace {
// 16 / 9 as a float.
constexpr float kWide = 1.7777778f;
}

float InputAreaAdjuster::AreaHeight(glm::vec2 parentSize) {
    if (parentSize.y <= 0.0f || parentSize.x / parentSize.y >= kWide) return parentSize.y;
    // Whole pixels, rounded down, as the field's layout expects.
    const int width = static_cast<int>(parentSize.x);
    // Multiplying before dividing keeps the precision: 1024 × 768 gives 1024 * 9 / 16 = 576.
    const int height = width * 9 / 16;
    return static_cast<float>(height);
}

void InputAreaAdjuster::Adjust(Platform::RectTransform& inputArea) {
    inputArea.SetAnchorMin({0.0f, 0.0f});
    inputArea.SetAnchorMax({1.0f, 1.0f});
    inputArea.SetPivot({0.5f, 0.5f});
    inputArea.SetAnchoredPosition({0.0f, 0.0f});
    inputArea.SetSizeDelta({0.0f, 0.0f});
    const auto* parent = dynamic_cast<const Platform::RectTransform*>(inputArea.Parent());
    // Without a rect parent there is no size to compare, so the area stays stretched.
    if (parent == nullptr) return;
    const glm::vec2 size = parent->Size();
    if (size.y <= 0.0f || size.x / size.y >= kWide) return;
    inputArea.SetAnchorMin({0.0f, 0.5f});
    inputArea.SetAnchorMax({1.0f, 0.5f});
    // With both vertical anchors at the middle, the size delta is the height itself; horizontally
    // the anchors still span the parent, so 0 means full width.
    inputArea.SetSizeDelta({0.0f, AreaHeight(size)});
}

}  // namespace Velmora::Presentation
