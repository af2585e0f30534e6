#pragma once

#include "Platform/Scene/SceneManager.h"

namespace Platform {
class Keyboard;
}  // namespace Platform

namespace Velmora::AppMain {

// The composition root of every gallery page: the controllers follow the keyboard (Esc is the
// back key), the page bar gets the pages' titles and the scene manager, and the 3D page its
// highway, frame loop and video output.
void InstallGalleryScene(Platform::SceneContext& context, Platform::Keyboard& keyboard);

}  // namespace Velmora::AppMain
