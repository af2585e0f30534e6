#pragma once

#include <filesystem>

namespace Platform {

// Where the game keeps what it writes. Saves and analytics live in the data directory,
// preferences in the config directory; both follow the XDG base directory rules and both
// are replaced by --data-dir on every program.
std::filesystem::path DefaultDataDirectory();
std::filesystem::path DefaultConfigDirectory();

// Creates the directory (and missing parents); a directory it creates is private (0700), one
// that already existed keeps its permissions.
// Throws std::runtime_error naming the path when it cannot.
void EnsurePrivateDirectory(const std::filesystem::path& directory);

}  // namespace Platform
