/*
 * Keeps the list of enabled canvases, fits root canvases to the screen and decides when a canvas's
 * cached drawing is out of date. Layout stores the screen size and scale that ScreenToWorld and
 * ScaleOf later read, so it has to run before their results match the screen. NeedsRebuild
 * compares the present state with what MarkBuilt recorded.
 */
#include "Platform/Render/Canvas.h"

#include "Platform/Render/CanvasScaler.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/RectTransform.h"

#include <algorithm>

namespace Platform {

namespace {
// Holds plain pointers without owning them; OnEnable and OnDisable keep the list in step with the
// components.
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> canvases;
    return canvases;
}
}  // namespace

void Canvas::DescribeFields(FieldTable<Canvas>& t) {
    t.Field("sortingOrder", &Canvas::sortingOrder);
    t.Field("renderMode", &Canvas::renderMode,
            EnumDecoder<RenderMode>({{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
                                     {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera},
                                     {"WorldSpace", RenderMode::WorldSpace}}));
    t.Field("pixelPerfect", &Canvas::pixelPerfect);
}

void Canvas::SetSortingOrder(int order) {
    if (order == sortingOrder) return;
    sortingOrder = order;
    UIVersion::Bump();
}

const std::vector<Canvas*>& Canvas::AllEnabled() {
    return Registry();
}

std::vector<Canvas*> Canvas::SortedForDrawing() {
    // Sorts a copy, because the registry's own order is the enabling order that breaks ties.
    std::vector<Canvas*> sorted = Registry();
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return sorted;
}

bool Canvas::NeedsRebuild(glm::vec2 screen) const {
    // The stamp test is strict: built at 40, a tree stamped 40 is current and one stamped 41 is
    // rebuilt.
    return builtAnyTree_ != UIVersion::AnyTree() || Owner().TreeStamp() > builtStamp_ || builtScreen_ != screen;
}

void Canvas::MarkBuilt(glm::vec2 screen) {
    builtAnyTree_ = UIVersion::AnyTree();
    builtStamp_ = GameObject::TreeClock();
    builtScreen_ = screen;
}

void Canvas::OnEnable() {
    Registry().push_back(this);
    // Forgetting the size makes the next Layout for a real screen apply the rectangle again.
    laidOutScreen_ = glm::vec2(0.0f);
    UIVersion::Bump();
}

void Canvas::OnDisable() {
    std::erase(Registry(), this);
    UIVersion::Bump();
}

namespace {
// Looks only at the topmost object, so a nested canvas never supplies the height or scale.
const Canvas* RootCanvasOf(const GameObject& object) {
    const GameObject* root = &object;
    while (root->Parent() != nullptr) root = root->Parent();
    return root->GetComponent<Canvas>();
}
}  // namespace

glm::vec2 Canvas::ScreenToWorld(const GameObject& object, glm::vec2 screen) {
    const Canvas* canvas = RootCanvasOf(object);
    if (canvas == nullptr) return {screen.x, -screen.y};
    float height = canvas->laidOutScreen_.y;
    // Flips y about the laid-out height: on a 720 high screen, y = 100 becomes 620.
    return {screen.x, height - screen.y};
}

float Canvas::ScaleOf(const GameObject& object) {
    const Canvas* canvas = RootCanvasOf(object);
    return canvas == nullptr ? 1.0f : canvas->scale_;
}

bool Canvas::Layout(glm::vec2 screen) {
    RectTransform* rect = Owner().GetRectTransform();
    if (rect == nullptr || Owner().Parent() != nullptr) return false;
    auto* scaler = GetComponent<CanvasScaler>();
    float scale = scaler != nullptr && scaler->Enabled() ? scaler->ScaleFactorFor(screen) : 1.0f;
    // The rectangle's size is compared too, so a size changed from elsewhere is put right even
    // when screen and scale are the same.
    if (screen == laidOutScreen_ && scale == scale_ && rect->SizeDelta() == screen / scale) return false;
    laidOutScreen_ = screen;
    scale_ = scale;
    // Canvas units times the scale are screen pixels, with the origin at the lower-left corner.
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({0, 0});
    rect->SetPivot({0, 0});
    rect->SetAnchoredPosition({0, 0});
    // A 1920x1080 screen at scale 1.5 gives a canvas of 1280x720 units.
    rect->SetSizeDelta(screen / scale);
    rect->SetScale2D({scale, scale});
    UIVersion::Bump();
    return true;
}

}  // namespace Platform
