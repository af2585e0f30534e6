/*
 * Draws an SVG in a forked child process and reads the pixels back through a pipe, so a crash, a
 * hang or runaway memory use ends the child and reaches the caller as an exception. The child
 * limits itself, draws, and sends a Reply header followed by rows of pixels or an error message.
 * The parent reads in that same order through a Drawing, which holds one deadline for the whole
 * exchange and kills and reaps the child when it goes out of scope.
 */
#include "Platform/Render/SvgRasterizer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
// GCC announces AddressSanitizer with a macro, Clang through __has_feature. The second test is
// nested because a compiler without __has_feature could not parse it on the same line.
#define VELMORA_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer) || __has_feature(thread_sanitizer)
#define VELMORA_SANITIZED 1
#endif
#endif

namespace Platform {

namespace {

// What the child sends first: status 0 and the size, then the rows of RGBA pixels; or a
// non-zero status and the length of SDL_image's message, then the message.
struct Reply {
    // Four fields of the same fixed size leave no padding, and a forked child shares the parent's
    // layout and byte order, so the struct travels as raw bytes.
    std::int32_t status = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t length = 0;
};

// A pipe may accept only part of the data, so this loops until all of it is written. An
// interrupted call is retried; any other failure returns false.
bool WriteAll(int fd, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t wrote = ::write(fd, bytes, size);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return false;
        bytes += wrote;
        size -= static_cast<std::size_t>(wrote);
    }
    return true;
}

// The child also keeps its own memory in check where it can: sanitizers reserve terabytes of
// address space, so there the time limit has to do.
void LimitChildMemory([[maybe_unused]] PictureDimensions size) {
#ifndef VELMORA_SANITIZED
    std::ifstream statm("/proc/self/statm");
    unsigned long long pages = 0;
    // Without the current size no sensible limit can be worked out, so none is set and the time
    // limits remain.
    if (!(statm >> pages)) return;
    const auto used = pages * static_cast<unsigned long long>(::sysconf(_SC_PAGESIZE));
    // The cast comes before the multiplication, so the product is computed in 64 bits. For 255 x
    // 255 it is 256 * 256 * 4 = 256 KiB; four of those plus 512 MiB allow 513 MiB beyond what the
    // child inherited from the parent.
    const auto picture = static_cast<unsigned long long>(size.width + 1) * (size.height + 1) * 4;
    const rlimit memory{used + 4 * picture + (512ULL << 20), used + 4 * picture + (512ULL << 20)};
    ::setrlimit(RLIMIT_AS, &memory);
#endif
}

// Leaves only through _exit, which skips the exit handlers and static destructors copied from the
// parent. The death signal makes the kernel kill the child if the thread that forked it ends
// first.
[[noreturn]] void DrawInChild(int fd, std::string_view svg, PictureDimensions size, double seconds) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The limit takes whole seconds of processor time: 2.5 becomes 3 + 1 = 4. It stands behind the
    // parent's deadline, which counts elapsed time.
    const auto cpu = static_cast<rlim_t>(std::ceil(seconds)) + 1;
    const rlimit cpuLimit{cpu, cpu};
    ::setrlimit(RLIMIT_CPU, &cpuLimit);
    LimitChildMemory(size);
    // The view's bytes are still readable here because fork gave the child a copy of the parent's
    // memory. Each step passes a null on, so one branch below handles a failure in any of the
    // three.
    SDL_RWops* source = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* drawn = source ? IMG_LoadSizedSVG_RW(source, size.width, size.height) : nullptr;
    SDL_Surface* rgba = drawn ? SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (!rgba) {
        const std::string message = IMG_GetError();
        const Reply reply{1, 0, 0, static_cast<std::int32_t>(message.size())};
        WriteAll(fd, &reply, sizeof reply);
        WriteAll(fd, message.data(), message.size());
        ::_exit(1);
    }
    // Sends the size actually drawn, which can differ from the one asked for because the SVG keeps
    // its proportions.
    const Reply reply{0, rgba->w, rgba->h, 0};
    bool sent = WriteAll(fd, &reply, sizeof reply);
    for (int y = 0; sent && y < rgba->h; ++y) {
        // Only the pixels of a row are sent, without padding, since the pitch here need not match
        // that of the parent's surface.
        sent = WriteAll(fd, static_cast<const char*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                        static_cast<std::size_t>(rgba->w) * 4);
    }
    ::_exit(sent ? 0 : 1);
}

// The child's end of things: its pid, the pipe it writes to, and the moment it runs out of time.
class Drawing {
public:
    // Takes over the child and the descriptor. The clock starts here and is a steady one, so
    // changing the system time does not move the deadline.
    Drawing(pid_t child, int fd, double seconds)
        : child_(child),
          fd_(fd),
          seconds_(seconds),
          deadline_(std::chrono::steady_clock::now() +
                    std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::duration<double>(seconds))) {}
    ~Drawing() {
        ::close(fd_);
        // True after a complete read as well: the child may still be exiting, and waiting for it
        // keeps it from staying behind as a zombie.
        if (child_ > 0) {
            ::kill(child_, SIGKILL);
            Reap();
        }
    }
    Drawing(const Drawing&) = delete;
    Drawing& operator=(const Drawing&) = delete;

    // Reads exactly `size` bytes; throws when the child stops early or time runs out.
    void Read(void* data, std::size_t size) {
        auto* bytes = static_cast<char*>(data);
        while (size > 0) {
            // Worked out again on every pass, so a child that sends a few bytes at a time gains no
            // extra time.
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - std::chrono::steady_clock::now());
            if (left.count() <= 0) TooSlow();
            pollfd wait{fd_, POLLIN, 0};
            // Milliseconds were rounded down, so one is added: with 12.7 ms left poll waits 13,
            // and a timeout then really means the deadline has passed.
            const int ready = ::poll(&wait, 1, static_cast<int>(left.count()) + 1);
            if (ready < 0 && errno == EINTR) continue;
            if (ready == 0) TooSlow();
            // When the child has closed its end, poll returns at once and read gives 0, which
            // leads to Died.
            const ssize_t got = ::read(fd_, bytes, size);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) Died();
            bytes += got;
            size -= static_cast<std::size_t>(got);
        }
    }

private:
    [[noreturn]] void TooSlow() {
        throw std::runtime_error(fmt::format("drawing the SVG took more than {:g} s; it is too complex", seconds_));
    }

    // Killing first keeps the wait from blocking on a child that is still running. One that has
    // already ended keeps its own status, which the message reports.
    [[noreturn]] void Died() {
        ::kill(child_, SIGKILL);
        const int status = Reap();
        if (WIFSIGNALED(status) && WTERMSIG(status) == SIGXCPU) TooSlow();
        throw std::runtime_error(WIFSIGNALED(status)
                                     ? fmt::format("the SVG rasteriser failed ({})", ::strsignal(WTERMSIG(status)))
                                     : fmt::format("the SVG rasteriser stopped without a picture (status {})",
                                                   WIFEXITED(status) ? WEXITSTATUS(status) : -1));
    }

    int Reap() {
        int status = 0;
        while (::waitpid(child_, &status, 0) < 0 && errno == EINTR) {
        }
        // Marks the child as collected, so the destructor neither signals nor waits for a pid the
        // system may have given to another process.
        child_ = -1;
        return status;
    }

    pid_t child_;
    int fd_;
    double seconds_;
    std::chrono::steady_clock::time_point deadline_;
};

}  // namespace

SurfacePtr RasterizeSvg(std::string_view svg, PictureDimensions size, double seconds) {
    // Comes before the pipe and the fork, so a throw here leaves nothing to undo.
    CheckPictureDimensions(size);
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        throw std::runtime_error(fmt::format("cannot start the SVG rasteriser: {}", std::strerror(errno)));
    }
    const pid_t child = ::fork();
    if (child < 0) {
        // Saved because the close calls may overwrite errno.
        const int error = errno;
        ::close(fds[0]);
        ::close(fds[1]);
        throw std::runtime_error(fmt::format("cannot start the SVG rasteriser: {}", std::strerror(error)));
    }
    if (child == 0) {
        ::close(fds[0]);
        DrawInChild(fds[1], svg, size, seconds);
    }
    ::close(fds[1]);
    // The parent's copy of the write end had to be closed first: while it is open, a dead child
    // would not show as end of file and the read would wait for the deadline.
    Drawing drawing(child, fds[0], seconds);
    Reply reply;
    drawing.Read(&reply, sizeof reply);
    if (reply.status != 0) {
        // Keeps the allocation between 0 and 4096 bytes: a length of 5000 reads the first 4096 and
        // drops the rest. A length of 0 reads nothing and gives the general message.
        std::string message(static_cast<std::size_t>(std::clamp(reply.length, 0, 4096)), '\0');
        drawing.Read(message.data(), message.size());
        throw std::runtime_error(message.empty() ? "the SVG cannot be drawn" : message);
    }
    // Fitting may round a side up by one pixel.
    if (reply.width < 1 || reply.height < 1 || reply.width > size.width + 1 || reply.height > size.height + 1) {
        throw std::runtime_error(
            fmt::format("the SVG rasteriser answered a {} x {} picture", reply.width, reply.height));
    }
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, reply.width, reply.height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface) throw std::runtime_error(std::string("cannot allocate the picture: ") + SDL_GetError());
    // Rows are placed by this surface's own pitch. If a read throws, the surface and the child are
    // both cleaned up by their destructors.
    for (int y = 0; y < reply.height; ++y) {
        drawing.Read(static_cast<char*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch,
                     static_cast<std::size_t>(reply.width) * 4);
    }
    return surface;
}

}  // namespace Platform
