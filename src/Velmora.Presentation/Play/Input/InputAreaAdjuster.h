#pragma once

#include <glm/vec2.hpp>

namespace Platform {
class RectTransform;
}

namespace Velmora::Presentation {

// Fits the touch area to the play field: the field is laid out for 16 : 9, so on a narrower
// screen (4 : 3, portrait) the area becomes a 16 : 9 band across the vertical middle, full width.
class InputAreaAdjuster {
public:
    // The area's height in pixels for a parent of this size: (integer width) × 9 / 16 when the
    // parent is narrower than 16 : 9, else the parent's height.
    static float AreaHeight(glm::vec2 parentSize);
    // Stretches `inputArea` over its parent, then narrows it as above.
    static void Adjust(Platform::RectTransform& inputArea);
};

}  // namespace Velmora::Presentation
