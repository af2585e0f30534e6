/*
 * Computes heights and positions for vertical lists. A fitter derives its object's height from its
 * text, and a stack reads its children's heights, places them and sets its own; both run each
 * LateUpdate and write only differences above a small tolerance.
 */
#include "Platform/UI/VerticalStack.h"

#include <algorithm>
#include <cmath>

#include "Platform/Render/Canvas.h"
#include "Platform/Render/Text.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/RectTransform.h"

namespace Platform {

namespace {

// Heights are set only when they really change, so a laid-out list costs no canvas rebuild.
void SetHeight(RectTransform& rect, float height) {
    const glm::vec2 size = rect.SizeDelta();
    // A child stretched vertically has no height of its own to set.
    if (rect.AnchorMin().y != rect.AnchorMax().y) return;
    if (std::abs(size.y - height) > 0.01f) rect.SetSizeDelta({size.x, height});
}

}  // namespace

void VerticalStack::DescribeFields(FieldTable<VerticalStack>& table) {
    table.Field("spacing", &VerticalStack::spacing)
        .Field("paddingTop", &VerticalStack::paddingTop)
        .Field("paddingBottom", &VerticalStack::paddingBottom);
}

void VerticalStack::Layout() {
    RectTransform* own = Owner().GetRectTransform();
    if (own == nullptr) return;
    // y runs downwards from the top edge, so it is negative. With paddingTop 10, spacing 5,
    // children of 20 and 30 and paddingBottom 10, the children land at -10 and -35, y ends at -65
    // and the object becomes 75 high.
    float y = -paddingTop;
    bool first = true;
    for (GameObject* child : Owner().Children()) {
        RectTransform* rect = child->GetRectTransform();
        if (rect == nullptr || !child->ActiveSelf()) continue;
        if (!first) y -= spacing;
        first = false;
        // Both y anchors must sit on the parent's top edge: y is measured from there, and
        // SizeDelta().y is the child's full height only when the two coincide.
        if (rect->AnchorMin().y != 1.0f || rect->AnchorMax().y != 1.0f) {
            rect->SetAnchorMin({rect->AnchorMin().x, 1.0f});
            rect->SetAnchorMax({rect->AnchorMax().x, 1.0f});
        }
        if (rect->Pivot().y != 1.0f) rect->SetPivot({rect->Pivot().x, 1.0f});
        if (std::abs(rect->AnchoredPosition().y - y) > 0.01f)
            rect->SetAnchoredPosition({rect->AnchoredPosition().x, y});
        y -= rect->SizeDelta().y;
    }
    SetHeight(*own, -y + paddingBottom);
}

void TextHeightFitter::DescribeFields(FieldTable<TextHeightFitter>& table) {
    table.Field("padding", &TextHeightFitter::padding).Field("minHeight", &TextHeightFitter::minHeight);
}

void TextHeightFitter::Fit() {
    RectTransform* rect = Owner().GetRectTransform();
    const Text* text = Owner().GetComponent<Text>();
    if (rect == nullptr || text == nullptr) return;
    float height = 0.0f;
    const Canvas* canvas = Owner().GetComponentInParent<Canvas>();
    // Shaped height is divided by the canvas scale to get layout units: 90 at scale 1.5 gives 60.
    // With no canvas or a scale of zero, 1 is used.
    const float scale = canvas != nullptr && canvas->ScaleFactor() > 0.0f ? canvas->ScaleFactor() : 1.0f;
    if (text->ShapedHeight() > 0) {
        height = static_cast<float>(text->ShapedHeight()) / scale;
    } else if (!text->GetText().empty()) {
        // Two line breaks at font size 20 give 3 lines, so 3 * 20 * 1.25 = 75; wrapping is not
        // counted.
        const auto lines = 1 + std::count(text->GetText().begin(), text->GetText().end(), '\n');
        height = static_cast<float>(lines) * static_cast<float>(text->FontSize()) * 1.25f;
    }
    // An empty text still gets its padding, or minHeight if that is larger.
    SetHeight(*rect, std::max(minHeight, height + padding));
}

}  // namespace Platform
