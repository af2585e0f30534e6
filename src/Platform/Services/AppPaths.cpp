#include "Platform/Services/AppPaths.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>

namespace Platform {
namespace {

std::filesystem::path XdgDirectory(const char* variable, const char* fallbackUnderHome) {
    if (const char* value = std::getenv(variable); value != nullptr && value[0] == '/') {
        return std::filesystem::path(value) / "velmora";
    }
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] == '\0') {
        throw std::runtime_error(std::string("neither ") + variable + " nor HOME is set; pass --data-dir");
    }
    // A relative HOME would put the player's save wherever the game happens to be started.
    if (home[0] != '/') {
        throw std::runtime_error(std::string("HOME (") + home + ") is not an absolute path; pass --data-dir");
    }
    return std::filesystem::path(home) / fallbackUnderHome / "velmora";
}

}  // namespace

std::filesystem::path DefaultDataDirectory() {
    return XdgDirectory("XDG_DATA_HOME", ".local/share");
}

std::filesystem::path DefaultConfigDirectory() {
    return XdgDirectory("XDG_CONFIG_HOME", ".config");
}

void EnsurePrivateDirectory(const std::filesystem::path& directory) {
    std::error_code error;
    const bool existed = std::filesystem::is_directory(directory, error);
    std::filesystem::create_directories(directory, error);
    if (error) {
        throw std::runtime_error("cannot create directory " + directory.string() + ": " + error.message());
    }
    // Only a folder we made is ours to lock down; a --data-dir the user points at an existing
    // folder (even /tmp) keeps its permissions, and the files we write there are 0600 anyway.
    if (existed) {
        return;
    }
    std::filesystem::permissions(directory, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace,
                                 error);
    if (error) {
        throw std::runtime_error("cannot make directory private " + directory.string() + ": " + error.message());
    }
}

}  // namespace Platform
