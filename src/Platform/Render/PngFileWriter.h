#pragma once

#include <filesystem>

struct SDL_Surface;

namespace Platform {

// Saves `surface` as a PNG so that `file` ends up either holding the whole new picture or as it
// was: the PNG is made in memory, written to a temporary file beside `file` with every write
// checked, flushed to the disk and renamed into place (a symbolic link is followed to the file
// it names). A `file` that exists and is not a regular file (a device, a named pipe) is written
// to as it is, since there is nothing there to keep. Throws std::runtime_error
// "cannot write <file>: <reason>"; a full disk leaves no file behind and truncates nothing.
void WritePngFile(SDL_Surface* surface, const std::filesystem::path& file);

}  // namespace Platform
