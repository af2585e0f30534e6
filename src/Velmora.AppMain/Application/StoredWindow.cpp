/*
 * Reads the window size and full-screen choice from the stored preferences, falling back to
 * defaults when they cannot be read.
 */
#include "Velmora.AppMain/Application/StoredWindow.h"

#include <stdexcept>

#include "Platform/Services/PreferenceStore.h"
#include "Velmora.Presentation/Preferences/DesktopSettings.h"

namespace Velmora::AppMain {

StoredWindow ReadStoredWindow(const std::filesystem::path& preferencesDirectory) {
    // Holds the defaults; a field not yet assigned when a runtime_error is thrown keeps its own.
    // Other exceptions reach the caller.
    StoredWindow window;
    try {
        // An empty path selects the store's default location.
        Platform::PreferenceStore store = preferencesDirectory.empty()
                                              ? Platform::PreferenceStore()
                                              : Platform::PreferenceStore(preferencesDirectory);
        const Presentation::DesktopSettings settings(store);
        const Presentation::WindowSize size = settings.Size();
        window.size = {size.width, size.height};
        window.fullScreen = settings.Mode() == Presentation::WindowMode::FullScreen;
    } catch (const std::runtime_error&) {
        // No home folder to read from: the game opens as it always has.
    }
    return window;
}

}  // namespace Velmora::AppMain
