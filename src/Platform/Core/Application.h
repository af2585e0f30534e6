#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "Platform/Core/FrameLoop.h"
#include "Platform/Core/Screen.h"
#include "Platform/Services/AppPaths.h"
#include "Platform/Services/AppVersion.h"
#include "Platform/Services/PlatformInfo.h"
#include "Platform/Services/SystemLanguage.h"
#include "Platform/Services/UrlOpener.h"

namespace Platform {

// The application-level services in one place for the game's start-up code: version,
// platform, system language, the persistent data folder, URL opening, frame rate, pause and quit.
class Application {
public:
    // An empty data path stands for the default data directory, looked up when first asked for:
    // a run that never writes (a test, a template viewer) then needs no HOME.
    Application(FrameLoop& loop, std::filesystem::path persistentDataPath, UrlOpener urlOpener = UrlOpener())
        : loop_(loop), dataPath_(std::move(persistentDataPath)), urlOpener_(std::move(urlOpener)) {}

    static constexpr std::string_view Version() { return AppVersion(); }
    static constexpr std::string_view PlatformName() { return Platform::PlatformName(); }
    static SystemLanguage SystemLanguageOfDevice() { return DetectSystemLanguage(); }
    // Throws std::runtime_error (saying to pass --data-dir) when the default is wanted and
    // neither XDG_DATA_HOME nor HOME is set.
    const std::filesystem::path& PersistentDataPath() const {
        if (dataPath_.empty()) dataPath_ = DefaultDataDirectory();
        return dataPath_;
    }
    static Screen& MainScreen() { return Screen::Main(); }

    bool OpenUrl(std::string_view url) const { return urlOpener_.Open(url); }

    void SetTargetFrameRate(int framesPerSecond) { loop_.SetTargetFrameRate(framesPerSecond); }
    int TargetFrameRate() const { return loop_.TargetFrameRate(); }
    Foundation::IObservable<bool>& ApplicationPause() { return loop_.ApplicationPause(); }
    void Quit() { loop_.Quit(); }

private:
    FrameLoop& loop_;
    mutable std::filesystem::path dataPath_;
    UrlOpener urlOpener_;
};

}  // namespace Platform
