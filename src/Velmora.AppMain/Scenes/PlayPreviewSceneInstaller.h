#pragma once

#include "Platform/Scene/SceneManager.h"

namespace Velmora::AppMain {

// "PlayPreviewSceneInstaller": the note highway on its own (resources/Scenes/PlayPreview.json).
// The first stage's normal chart is loaded through the chart repository into a play session of
// the first character, without the save, and played by a perfect autoplay on the frame clock
// from a little before its busier middle, so a few seconds show every kind of note.
void InstallPlayPreviewScene(Platform::SceneContext& context);

}  // namespace Velmora::AppMain
