#pragma once

#include "Platform/Scene/SceneManager.h"

namespace Platform {
class Keyboard;
}  // namespace Platform

namespace Velmora::AppMain {

// The gallery's composition root: its controller follows the keyboard (Esc is the back key).
void InstallGalleryScene(Platform::SceneContext& context, Platform::Keyboard& keyboard);

}  // namespace Velmora::AppMain
