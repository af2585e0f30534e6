#pragma once

#include <filesystem>

#include "Platform/Render/RenderDevice.h"

namespace Velmora::AppMain {

struct StoredWindow {
    Platform::PixelSize size{1280, 720};
    bool fullScreen = false;
};

// The window as the player left it on the preferences screen, read from the preference files in
// `preferencesDirectory` (empty: the default one); the defaults when nothing usable is stored.
StoredWindow ReadStoredWindow(const std::filesystem::path& preferencesDirectory);

}  // namespace Velmora::AppMain
