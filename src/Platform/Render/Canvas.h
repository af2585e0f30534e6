#pragma once

#include "Platform/Render/DrawList.h"
#include "Platform/Render/UIVersion.h"
#include "Platform/Scene/Component.h"

#include <glm/vec2.hpp>

#include <vector>

namespace Platform {

// Only screen space is drawn; the other modes are accepted so that canvas profiles written for
// them load, and are drawn as screen space.
enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

// A screen-space layer of UI. A canvas at the root of the tree covers the screen (sized by the
// CanvasScaler on its object, if any); canvases are drawn in ascending sorting order (equal
// orders in the order they were enabled) and ray casts go from the top one down. A canvas
// inside another draws its subtree as its own layer with its own sorting order.
class Canvas : public Reflected<Canvas, Component> {
public:
    static constexpr std::string_view TypeName = "Canvas";
    static void DescribeFields(FieldTable<Canvas>& table);

    int SortingOrder() const { return sortingOrder; }
    void SetSortingOrder(int order);
    float ScaleFactor() const { return scale_; }

    // Every enabled canvas, in enabling order.
    static const std::vector<Canvas*>& AllEnabled();
    // Enabled canvases bottom to top.
    static std::vector<Canvas*> SortedForDrawing();

    // Screen pixels (y down) to the world space of the canvas tree `object` is in (y up).
    static glm::vec2 ScreenToWorld(const GameObject& object, glm::vec2 screen);
    // The world-to-screen factor of that tree (the root canvas's scale).
    static float ScaleOf(const GameObject& object);

    // Sizes a root canvas for the screen; true when anything changed.
    bool Layout(glm::vec2 screen);

    DrawList& CachedDrawList() { return drawList_; }
    const DrawList& CachedDrawList() const { return drawList_; }
    // True when something in this canvas's tree changed since MarkBuilt, or the screen did.
    bool NeedsRebuild(glm::vec2 screen) const;
    void MarkBuilt(glm::vec2 screen);

    int sortingOrder = 0;
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    // Rectangles snap to whole pixels: crisp edges for pixel art, at the cost of smooth motion.
    bool pixelPerfect = false;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    DrawList drawList_;
    std::uint64_t builtAnyTree_ = 0;
    std::uint64_t builtStamp_ = 0;
    glm::vec2 builtScreen_{0.0f};
    glm::vec2 laidOutScreen_{0.0f};
    float scale_ = 1.0f;
};

}  // namespace Platform
