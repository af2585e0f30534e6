// The preference file lives in the player's config folder and may hold anything: whatever it
// holds, opening it must give values or defaults, never a crash.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "Foundation/Log/Log.h"

#include "Platform/Services/PreferenceStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto dir = [] {
        Foundation::Log::SetEchoToStandardError(false);
        auto path = std::filesystem::temp_directory_path() / ("velmora-fuzz-prefs-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        static const auto cleanup = path;
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(cleanup, ignored);
        });
        return path;
    }();
    {
        std::ofstream out(dir / Platform::PreferenceStore::FileName, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const Platform::PreferenceStore store(dir);
    for (const char* key : {"Velmora/Language", "Velmora/NotesSpeed", "Velmora/CutInEnabled", "a"}) {
        (void)store.GetInt(key);
        (void)store.GetFloat(key);
        (void)store.GetString(key);
    }
    return 0;
}
