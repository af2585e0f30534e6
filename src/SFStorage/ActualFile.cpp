/*
 * Carries out the storage operations with POSIX calls and reports failures as exceptions:
 * std::system_error with the errno value, or IOError for a file of the wrong kind or size. Writing
 * flushes the file's contents, while moving and deleting flush the directories whose entries
 * changed. Copy is built from reading and writing, so it keeps the rules of both.
 */
#include "SFStorage/ActualFile.h"

#include "SFStorage/Errors.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string_view>
#include <system_error>

namespace SFStorage {
namespace {

// Reads errno, so it must be called before another system call can overwrite it.
[[noreturn]] void Fail(std::string_view what, const std::string& path) {
    throw std::system_error(errno, std::generic_category(), std::string(what) + " " + path);
}

// Closes on every path out; a failed close after a write is reported by the caller itself.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
    int Get() const { return fd; }
    // Gives up ownership so that the destructor does not close the same number again; by then it
    // could belong to a file opened by another thread.
    int Release() {
        int released = fd;
        fd = -1;
        return released;
    }

private:
    int fd;
};

// "save.dat" gives ".", "/save.dat" gives "/" and "a/b/save.dat" gives "a/b".
std::string DirectoryOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "something else";
}

[[noreturn]] void NotARegularFile(const std::string& path, mode_t mode) {
    throw IOError(path + " is " + KindOf(mode) + ", not a regular file");
}

// A file's name lives in its directory, so flushing the file alone does not make a rename or a
// removal last.
void SyncDirectory(const std::string& directory) {
    Descriptor fd(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.Get() < 0) Fail("cannot open directory", directory);
    if (::fsync(fd.Get()) != 0) Fail("cannot flush directory", directory);
}

// write may take fewer bytes than offered. If 4096 of 10000 are taken, the next round offers the
// remaining 5904 from offset 4096. A call interrupted by a signal is simply repeated.
void WriteAll(int fd, const Bytes& data, const std::string& path) {
    std::size_t written = 0;
    while (written < data.size()) {
        ssize_t n = ::write(fd, data.data() + written, data.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail("cannot write", path);
        }
        written += static_cast<std::size_t>(n);
    }
}

}  // namespace

// Pipes and devices count as existing, directories do not. ENOTDIR means that a parent in the path
// is a plain file, so nothing can be there; other errors are thrown rather than taken for "no".
bool ActualFile::Exists(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0) return !S_ISDIR(status.st_mode);
    if (errno == ENOENT || errno == ENOTDIR) return false;
    Fail("cannot look at", path);
}

void ActualFile::Copy(const std::string& src, const std::string& dest) {
    // The source is read completely before the destination is opened, so an unreadable or refused
    // source leaves the destination untouched.
    WriteAllBytes(dest, ReadAllBytes(src));
}

void ActualFile::Move(const std::string& src, const std::string& dest) {
    // Refuses an existing destination in one step, with EEXIST.
    if (::renameat2(AT_FDCWD, src.c_str(), AT_FDCWD, dest.c_str(), RENAME_NOREPLACE) != 0) {
        // Some file systems cannot refuse to replace atomically; nothing else writes here, so
        // looking first is as good.
        if (errno != EINVAL && errno != ENOSYS) Fail("cannot move " + src + " to", dest);
        if (Exists(dest)) {
            // Exists succeeded and left no error behind, so the reason Fail reports is set by
            // hand.
            errno = EEXIST;
            Fail("cannot move " + src + " to", dest);
        }
        if (::rename(src.c_str(), dest.c_str()) != 0) Fail("cannot move " + src + " to", dest);
    }
    // The destination comes first, so the new name is on disk before the old name's removal is
    // forced there.
    SyncDirectory(DirectoryOf(dest));
    if (DirectoryOf(src) != DirectoryOf(dest)) SyncDirectory(DirectoryOf(src));
}

void ActualFile::WriteAllBytes(const std::string& path, const Bytes& data) {
    // The mode applies only when the file is created; an existing file is emptied and keeps its
    // permissions.
    Descriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
    if (fd.Get() < 0) Fail("cannot create", path);
    WriteAll(fd.Get(), data, path);
    if (::fsync(fd.Get()) != 0) Fail("cannot flush", path);
    // Closed by hand because the destructor ignores errors. Release runs first, so the descriptor
    // is not closed twice even if this close fails.
    if (::close(fd.Release()) != 0) Fail("cannot close", path);
}

void ActualFile::Delete(const std::string& path) {
    if (::unlink(path.c_str()) != 0) {
        // Deleting what is not there counts as done, and no directory needs flushing.
        if (errno == ENOENT) return;
        Fail("cannot delete", path);
    }
    SyncDirectory(DirectoryOf(path));
}

Bytes ActualFile::ReadAllBytes(const std::string& path) {
    // Not blocking, so that opening a pipe returns at once and is refused below.
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.Get() < 0) Fail("cannot open", path);
    struct stat status {};
    // Asks the open descriptor, not the path, so the file checked is the very one read below, even
    // if the path is renamed meanwhile.
    if (::fstat(fd.Get(), &status) != 0) Fail("cannot look at", path);
    if (S_ISDIR(status.st_mode)) {
        // Kept a system error, as reading a directory always was.
        throw std::system_error(EISDIR, std::generic_category(), path + " is a directory, not a regular file");
    }
    if (!S_ISREG(status.st_mode)) NotARegularFile(path, status.st_mode);
    const auto TooLarge = [&](std::size_t size) {
        throw IOError(path + " holds " + std::to_string(size) + " bytes, more than a stored file may (at most " +
                      std::to_string(maxFileSize) + ")");
    };
    // Serves the early refusal and the reservation only; the loop reads to the real end of the
    // file, whatever size was reported.
    const auto size = static_cast<std::size_t>(status.st_size > 0 ? status.st_size : 0);
    if (size > maxFileSize) TooLarge(size);
    Bytes data;
    data.reserve(size);
    std::uint8_t buffer[16384];
    for (;;) {
        ssize_t n = ::read(fd.Get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail("cannot read", path);
        }
        if (n == 0) break;
        // A file that grows while it is read is held to the same limit.
        if (data.size() + static_cast<std::size_t>(n) > maxFileSize)
            TooLarge(data.size() + static_cast<std::size_t>(n));
        data.insert(data.end(), buffer, buffer + n);
    }
    return data;
}

// A missing path passes. A directory is an IOError here, unlike in ReadAllBytes, which throws a
// system error for it.
void ActualFile::RequireFileOrNothing(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return;
        Fail("cannot look at", path);
    }
    if (!S_ISREG(status.st_mode)) NotARegularFile(path, status.st_mode);
}

}  // namespace SFStorage
