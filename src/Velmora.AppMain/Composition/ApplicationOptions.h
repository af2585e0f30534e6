#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "Platform/Services/AppPaths.h"
#include "Platform/Services/ResourceFolder.h"
#include "Platform/Services/SystemLanguage.h"
#include "Velmora.Data/DataStore/SaveFilePassCode.h"

namespace Velmora::AppMain {

// The settings the application's composition is built from; every program fills them from its
// own options (--data-dir moves the save, the analytics and the preferences alike).
// An empty directory means the platform's default, looked up only when something is made there,
// so a program given --data-dir runs on a machine with no HOME.
struct ApplicationOptions {
    // The save file and the analytics log.
    std::filesystem::path dataDirectory;
    std::filesystem::path preferencesDirectory;
    std::filesystem::path resources = Platform::ResourceFolder::DefaultRoot();
    // Every save is encrypted with it; never logged or printed.
    std::string saveFilePassCode = std::string(Data::DefaultSaveFilePassCode);
    // Decides the text language until the player chooses one; a program whose output must not
    // depend on the machine names a fixed one.
    std::function<Platform::SystemLanguage()> deviceLanguage = Platform::DetectSystemLanguage;

    std::filesystem::path DataDirectory() const {
        return dataDirectory.empty() ? Platform::DefaultDataDirectory() : dataDirectory;
    }
    std::filesystem::path PreferencesDirectory() const {
        return preferencesDirectory.empty() ? Platform::DefaultConfigDirectory() : preferencesDirectory;
    }
};

}  // namespace Velmora::AppMain
