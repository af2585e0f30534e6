#pragma once

#include "Platform/Render/UIVersion.h"
#include "Platform/Scene/Component.h"

#include <glm/vec2.hpp>

namespace Platform {

enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

// Sizes a canvas for the screen: with ScaleWithScreenSize, one canvas unit is one pixel of the
// reference resolution, and the match value blends (in log space, so 0.5 treats halving and
// doubling alike) between following the width (0) and the height (1).
class CanvasScaler : public Reflected<CanvasScaler, Component> {
public:
    static constexpr std::string_view TypeName = "CanvasScaler";
    static void DescribeFields(FieldTable<CanvasScaler>& table);

    static float ScaleFactorFor(glm::vec2 screen, ScaleMode mode, glm::vec2 reference, ScreenMatchMode match,
                                float matchWidthOrHeight, float constantScale);
    float ScaleFactorFor(glm::vec2 screen) const {
        return ScaleFactorFor(screen, scaleMode, referenceResolution, screenMatchMode, matchWidthOrHeight, scaleFactor);
    }

    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    glm::vec2 referenceResolution{1280.0f, 720.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.5f;
    float scaleFactor = 1.0f;  // ConstantPixelSize only
    // Kept for canvas profiles; sprites here are sized by their rectangles, not by pixels per unit.
    float referencePixelsPerUnit = 100.0f;

protected:
    void OnEnable() override { UIVersion::Bump(); }
    void OnDisable() override { UIVersion::Bump(); }
};

}  // namespace Platform
