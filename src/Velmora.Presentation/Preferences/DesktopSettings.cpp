/*
 * Keeps the window mode, window size and sound device as strings in the preference store, reading
 * them back on every getter call, so no copy here can fall behind the store.
 */
#include "Velmora.Presentation/Preferences/DesktopSettings.h"

#include <array>

#include "Platform/Services/PreferenceStore.h"

namespace Velmora::Presentation {

namespace {

constexpr std::array<WindowSize, 5> kSizes{{{960, 540}, {1280, 720}, {1600, 900}, {1920, 1080}, {2560, 1440}}};

std::string SizeText(WindowSize size) {
    return std::to_string(size.width) + "x" + std::to_string(size.height);
}

}  // namespace

std::span<const WindowSize> WindowSizeChoices() {
    return kSizes;
}

WindowMode DesktopSettings::Mode() const {
    return store_.GetString(WindowModeKey, "Windowed") == "FullScreen" ? WindowMode::FullScreen : WindowMode::Windowed;
}

void DesktopSettings::SetMode(WindowMode mode) {
    store_.SetString(WindowModeKey, mode == WindowMode::FullScreen ? "FullScreen" : "Windowed");
}

WindowSize DesktopSettings::Size() const {
    const std::string text = store_.GetString(WindowSizeKey, "");
    // Comparing texts needs no parsing: an empty, malformed or unlisted value such as "800x600"
    // matches nothing and gives the default 1280 by 720. SetSize writes with the same SizeText, so
    // a listed size comes back unchanged.
    for (const WindowSize& size : kSizes) {
        if (SizeText(size) == text) return size;
    }
    return WindowSize{};
}

void DesktopSettings::SetSize(WindowSize size) {
    store_.SetString(WindowSizeKey, SizeText(size));
}

std::string DesktopSettings::AudioDevice() const {
    return store_.GetString(AudioDeviceKey, "");
}

void DesktopSettings::SetAudioDevice(std::string_view name) {
    store_.SetString(AudioDeviceKey, name);
}

}  // namespace Velmora::Presentation
