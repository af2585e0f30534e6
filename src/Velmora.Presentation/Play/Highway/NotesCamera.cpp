/*
 * Gives static access to the camera beside the most recently enabled marker, looked up on first
 * use and then cached.
 */
#include "Velmora.Presentation/Play/Highway/NotesCamera.h"

#include "Platform/Render3D/Camera.h"
#include "Platform/Scene/GameObject.h"

namespace Velmora::Presentation {

NotesCamera* NotesCamera::instance_ = nullptr;
Platform::Camera* NotesCamera::cameraInstance_ = nullptr;

Platform::Camera* NotesCamera::Camera() {
    if (cameraInstance_ == nullptr && instance_ != nullptr)
        cameraInstance_ = instance_->GetComponent<Platform::Camera>();
    return cameraInstance_;
}

void NotesCamera::OnEnable() {
    instance_ = this;
    cameraInstance_ = nullptr;
}

void NotesCamera::OnDisable() {
    // If another marker was enabled before this one goes, the newer one must stay registered.
    if (instance_ != this) return;
    instance_ = nullptr;
    cameraInstance_ = nullptr;
}

}  // namespace Velmora::Presentation
