#pragma once

#include "Platform/Scene/Component.h"

namespace Velmora::Presentation {

// Widens a far note so that it stays legible, and stretches it in depth as the perspective
// shortens it, from its depth in the notes camera's view: late in every frame.
class NoteZScaling : public Platform::Reflected<NoteZScaling, Platform::Component> {
public:
    static constexpr std::string_view TypeName = "NoteZScaling";
    static void DescribeFields(Platform::FieldTable<NoteZScaling>& table);

    // The depth of the highway's origin, measured once a run from the first notes camera.
    static float BaseScale() { return baseScale_; }
    static void ForgetBaseScale() { isTest_ = false; }
    void Apply();

    float scaleRate = 1.0f;
    float baseScaleRoot = 100.0f;

protected:
    void LateUpdate() override { Apply(); }

private:
    static bool isTest_;
    static float baseScale_;
};

}  // namespace Velmora::Presentation
