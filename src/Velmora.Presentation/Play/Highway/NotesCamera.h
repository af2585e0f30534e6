#pragma once

#include "Platform/Scene/Component.h"

namespace Platform {
class Camera;
}  // namespace Platform

namespace Velmora::Presentation {

// Marks the camera that draws the highway. The camera is found through the one enabled marker,
// so nothing holds it past its scene.
class NotesCamera : public Platform::Reflected<NotesCamera, Platform::Component> {
public:
    static constexpr std::string_view TypeName = "NotesCamera";
    static void DescribeFields(Platform::FieldTable<NotesCamera>&) {}

    // The notes camera of the loaded scenes, or null.
    static Platform::Camera* Camera();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static NotesCamera* instance_;
    static Platform::Camera* cameraInstance_;
};

}  // namespace Velmora::Presentation
