/*
 * Builds small canvas trees in code: a canvas becomes a scene root, and rectangles, boxes and
 * labels are created below a parent. Boxes and labels go through AddRect, so the placement rule
 * lives in one place and they only add their component and its settings.
 */
#include "Platform/Testing/UiBuilder.h"

#include "Platform/Render/Canvas.h"
#include "Platform/Render/CanvasScaler.h"
#include "Platform/Render/Image.h"
#include "Platform/Render/Text.h"
#include "Platform/Scene/RectTransform.h"
#include "Platform/Scene/Scene.h"

namespace Platform::UiBuilder {

GameObject& AddCanvas(Scene& scene, std::string name, int sortingOrder, float referenceWidth, float referenceHeight) {
    auto object = GameObject::Create(std::move(name), TransformKind::Rect);
    object->AddComponent<Canvas>().sortingOrder = sortingOrder;
    // Both reference sizes must be positive; with only a width given, the canvas gets no scaler.
    if (referenceWidth > 0 && referenceHeight > 0) {
        auto& scaler = object->AddComponent<CanvasScaler>();
        scaler.referenceResolution = {referenceWidth, referenceHeight};
    }
    return scene.AddRoot(std::move(object));
}

GameObject& AddRect(GameObject& parent, std::string name, float x, float y, float width, float height) {
    GameObject& child = parent.CreateChild(std::move(name), TransformKind::Rect);
    RectTransform& rect = *child.GetRectTransform();
    // Anchors and pivot all sit in the top-left corner, so the size delta is the plain size. UI y
    // points up, hence the sign change below: y = 30 becomes -30, 30 units under the parent's top
    // edge.
    rect.SetAnchorMin({0, 1});
    rect.SetAnchorMax({0, 1});
    rect.SetPivot({0, 1});
    rect.SetAnchoredPosition({x, -y});
    rect.SetSizeDelta({width, height});
    return child;
}

Image& AddBox(GameObject& parent, std::string name, float x, float y, float width, float height, Color color) {
    auto& image = AddRect(parent, std::move(name), x, y, width, height).AddComponent<Image>();
    image.SetColor(color);
    return image;
}

Text& AddLabel(GameObject& parent, std::string name, float x, float y, float width, float height, std::string text,
               int fontSize) {
    auto& label = AddRect(parent, std::move(name), x, y, width, height).AddComponent<Text>();
    label.SetText(std::move(text));
    label.SetFontSize(fontSize);
    return label;
}

}  // namespace Platform::UiBuilder
