#pragma once

#include <functional>

#include <glm/glm.hpp>

#include "Platform/Animation/AnimationCurve.h"
#include "Platform/Scene/Component.h"

namespace Platform {
class Camera;
class RectTransform;
}  // namespace Platform

namespace Velmora::Presentation {

// Fits the notes camera to the screen: pitched by `rotationCurve` for the screen's height /
// width, then moved so that the highway's origin lies under the interface's `uiCenter` marker
// and its `worldLeft` marker under `uiLeft`. The interface markers are rectangles on a canvas;
// their centres are what the interface shows there. Runs once before its first frame (the
// scene's composition root may wire the markers, which live on another root object), and again
// when the window changes size, each time from the camera's authored place.
class NotesCameraAdjuster : public Platform::Reflected<NotesCameraAdjuster, Platform::Component> {
public:
    static constexpr std::string_view TypeName = "NotesCameraAdjuster";
    static void DescribeFields(Platform::FieldTable<NotesCameraAdjuster>& table);

    void Adjust();
    // The input layer's lane areas, which follow the same screen, are fitted first.
    void SetInputAreaAdjust(std::function<void()> adjust) { inputAreaAdjust_ = std::move(adjust); }

    Platform::Camera* targetCamera = nullptr;
    Platform::RectTransform* uiCenter = nullptr;
    Platform::RectTransform* uiLeft = nullptr;
    Platform::GameObject* worldLeft = nullptr;
    Platform::AnimationCurve rotationCurve;

protected:
    void Start() override;

private:
    glm::vec2 ViewportOf(const Platform::RectTransform& marker, glm::vec2 screen) const;

    std::function<void()> inputAreaAdjust_;
    bool adjusted_ = false;
    glm::vec3 authoredPosition_{0.0f};
    Foundation::Subscription resized_;
};

}  // namespace Velmora::Presentation
