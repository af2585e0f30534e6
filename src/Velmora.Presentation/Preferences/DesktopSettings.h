#pragma once

#include <span>
#include <string>
#include <string_view>

namespace Platform {
class PreferenceStore;
}

namespace Velmora::Presentation {

enum class WindowMode { Windowed, FullScreen };

struct WindowSize {
    int width = 1280;
    int height = 720;
    bool operator==(const WindowSize&) const = default;
};

// The sizes the preferences offer for a window, smallest first.
std::span<const WindowSize> WindowSizeChoices();

// The desktop's own settings beside the player's other preferences: how the window is shown and
// which sound device plays. Unusable stored values read as the defaults.
class DesktopSettings {
public:
    static constexpr std::string_view WindowModeKey = "Velmora/WindowMode";
    static constexpr std::string_view WindowSizeKey = "Velmora/WindowSize";
    static constexpr std::string_view AudioDeviceKey = "Velmora/AudioDevice";

    explicit DesktopSettings(Platform::PreferenceStore& store) : store_(store) {}

    WindowMode Mode() const;
    void SetMode(WindowMode mode);
    // One of WindowSizeChoices.
    WindowSize Size() const;
    void SetSize(WindowSize size);
    // The output device's name as the system gives it; empty for the system's default.
    std::string AudioDevice() const;
    void SetAudioDevice(std::string_view name);

private:
    Platform::PreferenceStore& store_;
};

// What applies the window settings: the game's window, or nothing when there is none.
class IWindowControl {
public:
    virtual ~IWindowControl() = default;
    virtual void Apply(WindowMode mode, WindowSize size) = 0;
};

}  // namespace Velmora::Presentation
