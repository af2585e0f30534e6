/*
 * Computes how many screen pixels one canvas unit covers, from the screen size, a reference size
 * and a rule for combining the width and height ratios.
 */
#include "Platform/Render/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace Platform {

void CanvasScaler::DescribeFields(FieldTable<CanvasScaler>& t) {
    t.Field("scaleMode", &CanvasScaler::scaleMode,
            EnumDecoder<ScaleMode>({{"ConstantPixelSize", ScaleMode::ConstantPixelSize},
                                    {"ScaleWithScreenSize", ScaleMode::ScaleWithScreenSize}}));
    t.Field("referenceResolution", &CanvasScaler::referenceResolution);
    t.Field("screenMatchMode", &CanvasScaler::screenMatchMode,
            EnumDecoder<ScreenMatchMode>({{"MatchWidthOrHeight", ScreenMatchMode::MatchWidthOrHeight},
                                          {"Expand", ScreenMatchMode::Expand},
                                          {"Shrink", ScreenMatchMode::Shrink}}));
    t.Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
    t.Field("scaleFactor", &CanvasScaler::scaleFactor);
    t.Field("referencePixelsPerUnit", &CanvasScaler::referencePixelsPerUnit);
}

float CanvasScaler::ScaleFactorFor(glm::vec2 screen, ScaleMode mode, glm::vec2 reference, ScreenMatchMode match,
                                   float matchWidthOrHeight, float constantScale) {
    // Sizes of zero or less fall back to the constant scale, which keeps the divisions and
    // logarithms below valid. The fallback is itself positive, as Canvas::Layout divides by the
    // result.
    if (mode == ScaleMode::ConstantPixelSize || reference.x <= 0 || reference.y <= 0 || screen.x <= 0 ||
        screen.y <= 0) {
        return constantScale > 0 ? constantScale : 1.0f;
    }
    float byWidth = screen.x / reference.x;
    float byHeight = screen.y / reference.y;
    switch (match) {
        case ScreenMatchMode::Expand:
            // The smaller ratio keeps the whole reference area visible: 1920x1200 against 1280x720
            // gives 1.5 and about 1.67, so 1.5 is used.
            return std::min(byWidth, byHeight);
        case ScreenMatchMode::Shrink:
            return std::max(byWidth, byHeight);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    float t = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Ratios of 2 and 0.5 at t = 0.5 have logarithms 1 and -1, which blend to 0 and give scale 1;
    // a plain average would give 1.25.
    return std::exp2(std::log2(byWidth) * (1 - t) + std::log2(byHeight) * t);
}

}  // namespace Platform
