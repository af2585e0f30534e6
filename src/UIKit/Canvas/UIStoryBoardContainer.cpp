/*
 * Lays its object's rectangle out from one of three sources, tried in order. Apply takes the size
 * of the parent's rectangle, else a fixed design size from AspectSize, else it stretches the
 * rectangle between its own anchors. The first two share the child anchors. Place then writes what
 * differs, and the first UI component found in the object is noted for UI().
 */
#include "UIKit/Canvas/UIStoryBoardContainer.h"

#include "Platform/Core/Screen.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/RectTransform.h"
#include "UIKit/UIComponent.h"

namespace UIKit {

glm::vec2 AspectSize(Aspect aspect) {
    switch (aspect) {
        case Aspect::Fix640x1136:
            return {640.0F, 1136.0F};
        case Aspect::Fix640x960:
            return {640.0F, 960.0F};
        case Aspect::Fix768x1024:
            return {768.0F, 1024.0F};
        case Aspect::Fix1136x640:
            return {1136.0F, 640.0F};
        case Aspect::Fix960x640:
            return {960.0F, 640.0F};
        case Aspect::Fix1024x768:
            return {1024.0F, 768.0F};
        case Aspect::InheritParent:
            break;
    }
    // InheritParent, and a value outside the enum, end up here with the screen's current size.
    const auto& screen = Platform::Screen::Main();
    return {static_cast<float>(screen.Width()), static_cast<float>(screen.Height())};
}

void UIStoryBoardContainer::DescribeFields(Platform::FieldTable<UIStoryBoardContainer>& table) {
    table.Field("anchorMin", &UIStoryBoardContainer::anchorMin)
        .Field("anchorMax", &UIStoryBoardContainer::anchorMax)
        .Field("childAnchorMin", &UIStoryBoardContainer::childAnchorMin)
        .Field("childAnchorMax", &UIStoryBoardContainer::childAnchorMax)
        .Field("parent", &UIStoryBoardContainer::parent)
        .Field("aspect", &UIStoryBoardContainer::aspect,
               Platform::EnumDecoder<Aspect>({{"InheritParent", Aspect::InheritParent},
                                              {"Fix640x1136", Aspect::Fix640x1136},
                                              {"Fix640x960", Aspect::Fix640x960},
                                              {"Fix768x1024", Aspect::Fix768x1024},
                                              {"Fix1136x640", Aspect::Fix1136x640},
                                              {"Fix960x640", Aspect::Fix960x640},
                                              {"Fix1024x768", Aspect::Fix1024x768}}));
}

namespace {
// Only what changed is written: every write makes the canvas redraw, and this runs each frame.
void Place(Platform::RectTransform& rect, glm::vec2 min, glm::vec2 max, glm::vec2 size) {
    if (rect.AnchorMin() != min) {
        rect.SetAnchorMin(min);
    }
    if (rect.AnchorMax() != max) {
        rect.SetAnchorMax(max);
    }
    if (rect.SizeDelta() != size) {
        rect.SetSizeDelta(size);
    }
}
}  // namespace

void UIStoryBoardContainer::Apply() {
    Platform::RectTransform* rect = Owner().GetRectTransform();
    if (rect != nullptr) {
        const Platform::RectTransform* parentRect = parent != nullptr ? parent->Owner().GetRectTransform() : nullptr;
        if (parentRect != nullptr) {
            // This overwrites the field, so a container whose parent is later cleared falls
            // through to its own anchors and not to the aspect it had before.
            aspect = Aspect::InheritParent;
            Place(*rect, childAnchorMin, childAnchorMax, parentRect->Size());
        } else if (aspect != Aspect::InheritParent) {
            // The size is passed as a size delta, which adds to the span between the anchors. With
            // both child anchors at the centre that span is zero, so Fix640x1136 gives a rectangle
            // of exactly 640 x 1136.
            Place(*rect, childAnchorMin, childAnchorMax, AspectSize(aspect));
        } else {
            Place(*rect, anchorMin, anchorMax, {0.0F, 0.0F});
        }
    }
    // Looked up again on every call, so UI() follows content that is swapped.
    ui_ = Owner().GetComponentInChildren<UIComponent>();
}

}  // namespace UIKit
