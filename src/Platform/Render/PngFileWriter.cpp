/*
 * Encodes a surface to PNG bytes in memory, then chooses how they reach the disk by what stands at
 * the path. Regular files and new names go through a temporary file and a rename, other existing
 * things are written directly, and folders are refused. The writing helper returns its error as
 * text instead of throwing, so that its callers can close and remove their files before they fail.
 */
#include "Platform/Render/PngFileWriter.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <unistd.h>

#include <fmt/format.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace Platform {

namespace {

[[noreturn]] void Fail(const std::filesystem::path& file, const std::string& reason) {
    throw std::runtime_error(fmt::format("cannot write {}: {}", file.string(), reason));
}

// An SDL stream that collects what is written to it, so that the encoder never touches the
// disk and the file is written by code that checks every call.
struct Collected {
    std::vector<char> bytes;
    // Where the next write goes. It may lie before or past the end of `bytes` after a seek.
    std::size_t position = 0;
};

Collected& CollectedOf(SDL_RWops* stream) {
    return *static_cast<Collected*>(stream->hidden.unknown.data1);
}

// The stream keeps only a pointer to `collected`, which must outlive it. SDL takes plain function
// pointers, so the lambdas capture nothing and find it through the stream.
SDL_RWops* CollectingStream(Collected& collected) {
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream) return nullptr;
    stream->hidden.unknown.data1 = &collected;
    stream->size = [](SDL_RWops* self) -> Sint64 { return static_cast<Sint64>(CollectedOf(self).bytes.size()); };
    stream->seek = [](SDL_RWops* self, Sint64 offset, int whence) -> Sint64 {
        Collected& c = CollectedOf(self);
        const Sint64 base = whence == RW_SEEK_SET   ? 0
                            : whence == RW_SEEK_CUR ? static_cast<Sint64>(c.position)
                                                    : static_cast<Sint64>(c.bytes.size());
        // SDL_SetError returns -1, the failure value of a seek.
        if (base + offset < 0) return SDL_SetError("seek before the start");
        c.position = static_cast<std::size_t>(base + offset);
        return base + offset;
    };
    stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    stream->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        Collected& c = CollectedOf(self);
        const std::size_t length = size * count;
        // The buffer only grows: with 10 bytes and position 8, writing 4 makes it 12, while a
        // write further back replaces bytes and keeps the rest. A gap left by a seek is filled
        // with zeros.
        if (c.bytes.size() < c.position + length) c.bytes.resize(c.position + length);
        std::memcpy(c.bytes.data() + c.position, data, length);
        c.position += length;
        return count;
    };
    stream->close = [](SDL_RWops* self) -> int {
        // Frees the stream alone; the bytes belong to the caller.
        SDL_FreeRW(self);
        return 0;
    };
    return stream;
}

std::vector<char> EncodePng(SDL_Surface* surface, const std::filesystem::path& file) {
    Collected collected;
    SDL_RWops* stream = CollectingStream(collected);
    // The 1 has SDL_image close the stream, which must not be used afterwards.
    if (!stream || IMG_SavePNG_RW(surface, stream, 1) != 0) Fail(file, IMG_GetError());
    // A member of a local is not moved implicitly, so without std::move the whole picture would be
    // copied.
    return std::move(collected.bytes);
}

// Writes all bytes, or says why not.
std::string WriteAll(int fd, const std::vector<char>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // write may take only part of the bytes, so the loop goes on from `done`.
        const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
        // A signal interrupted the call before anything was written, so it is simply repeated.
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote < 0) return std::strerror(errno);
        // Without this a write that takes nothing would loop forever.
        if (wrote == 0) return "nothing more could be written";
        done += static_cast<std::size_t>(wrote);
    }
    return "";
}

// A device or pipe: nothing to keep, and nowhere beside it to put a temporary file.
void WriteInPlace(const std::filesystem::path& file, const std::vector<char>& bytes) {
    // Not waiting for a reader that may never come to a named pipe.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) Fail(file, errno == ENXIO ? "nothing reads from it" : std::strerror(errno));
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // The descriptor is set back to blocking first, so that a full pipe makes write wait instead
    // of failing with EAGAIN.
    std::string error = WriteAll(fd, bytes);
    // close can report a late write error, but an earlier error is the one kept.
    if (::close(fd) != 0 && error.empty()) error = std::strerror(errno);
    if (!error.empty()) Fail(file, error);
}

std::filesystem::path TemporaryBeside(const std::filesystem::path& file) {
    static std::atomic<unsigned> counter{0};
    // It shares the folder because rename cannot cross file systems. The process id and counter
    // keep simultaneous saves apart: "a.png" in process 41 starts with ".a.png.41.0.tmp".
    return file.parent_path() /
           fmt::format(".{}.{}.{}.tmp", file.filename().string(), ::getpid(), counter.fetch_add(1));
}

void ReplaceAtomically(const std::filesystem::path& file, const std::vector<char>& bytes) {
    const auto temporary = TemporaryBeside(file);
    // O_EXCL refuses a name that already exists instead of writing into that file.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) Fail(file, std::strerror(errno));
    std::string error = WriteAll(fd, bytes);
    // The data must be flushed before the rename, or a crash could leave the final name on an
    // incomplete file.
    if (error.empty() && ::fsync(fd) != 0) error = std::strerror(errno);
    if (::close(fd) != 0 && error.empty()) error = std::strerror(errno);
    if (error.empty() && ::rename(temporary.c_str(), file.c_str()) != 0) error = std::strerror(errno);
    // After any failed step the temporary file is removed, and `file` has not been touched.
    if (!error.empty()) {
        ::unlink(temporary.c_str());
        Fail(file, error);
    }
    // The rename itself reaches the disk with the folder; a file system that cannot flush a
    // folder still holds the complete picture under its name.
    const auto folder = file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

}  // namespace

void WritePngFile(SDL_Surface* surface, const std::filesystem::path& file) {
    // Encoding comes first, so a failure there leaves the disk as it was.
    const std::vector<char> bytes = EncodePng(surface, file);
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    if (std::filesystem::is_directory(status)) Fail(file, "it is a folder");
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        WriteInPlace(file, bytes);
        return;
    }
    const bool link = std::filesystem::is_symlink(std::filesystem::symlink_status(file, error));
    // Renaming onto a link would replace the link, so its target is resolved first. A link that
    // leads nowhere is itself replaced, as is one that cannot be resolved.
    const auto target = link && std::filesystem::exists(status) ? std::filesystem::canonical(file, error) : file;
    ReplaceAtomically(error ? file : target, bytes);
}

}  // namespace Platform
