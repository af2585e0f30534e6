/*
 * Checks an address against a list of schemes and hands it, as a single argument, to a handler
 * program. A refused address never reaches the launcher. The default launcher looks the program up
 * on PATH, forks twice so that the handler is no child of the game, and learns through a
 * close-on-exec pipe whether exec worked.
 */
#include "Platform/Services/UrlOpener.h"

#include <fcntl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>

extern char** environ;

namespace Platform {
namespace {

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower;
}

// The scheme as RFC 3986 spells it, or empty when the text does not start with one.
std::string SchemeOf(std::string_view url) {
    // The scheme must start with a letter and hold letters, digits, '+', '-' or '.' up to the
    // first colon, so "a/b:c" has none because of the slash.
    const auto colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(url[0]))) {
        return {};
    }
    for (std::size_t i = 1; i < colon; ++i) {
        const auto c = static_cast<unsigned char>(url[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') {
            return {};
        }
    }
    return Lower(url.substr(0, colon));
}

std::string FindOnPath(const std::string& program) {
    if (program.find('/') != std::string::npos) {
        // A program given with a slash is not looked up; if it cannot run, exec fails and
        // SpawnDetached reports that.
        return program;
    }
    const char* path = std::getenv("PATH");
    std::string_view dirs = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
    while (!dirs.empty()) {
        const auto colon = dirs.find(':');
        const auto dir = dirs.substr(0, colon);
        dirs = colon == std::string_view::npos ? std::string_view{} : dirs.substr(colon + 1);
        // An empty PATH entry traditionally means the working directory; skipping it keeps the
        // lookup out of there.
        if (dir.empty()) {
            continue;
        }
        const auto candidate = std::filesystem::path(dir) / program;
        if (::access(candidate.c_str(), X_OK) == 0) {
            return candidate.string();
        }
    }
    return {};
}

}  // namespace

UrlOpener::UrlOpener(const std::vector<std::string>& ownSchemes, Launcher launcher, std::string program)
    : launcher_(std::move(launcher)), program_(std::move(program)) {
    // Kept in lower case because SchemeOf returns lower case and IsAllowed compares exactly.
    for (const auto& scheme : ownSchemes) {
        schemes_.push_back(Lower(scheme));
    }
}

bool UrlOpener::IsAllowed(std::string_view url) const {
    // No spaces or control characters: one address, nothing a handler could split.
    if (std::any_of(url.begin(), url.end(), [](unsigned char c) { return c <= ' ' || c == 0x7f; })) {
        return false;
    }
    const std::string scheme = SchemeOf(url);
    if (scheme.empty()) {
        return false;
    }
    if (scheme == "http" || scheme == "https") {
        return url.size() > scheme.size() + 3 && url.substr(scheme.size(), 3) == "://";
    }
    return std::find(schemes_.begin(), schemes_.end(), scheme) != schemes_.end();
}

bool UrlOpener::Open(std::string_view url) const {
    if (!IsAllowed(url)) {
        return false;
    }
    return launcher_({program_, std::string(url)});
}

bool UrlOpener::SpawnDetached(const std::vector<std::string>& argv) {
    if (argv.empty()) {
        return false;
    }
    const std::string program = FindOnPath(argv[0]);
    if (program.empty()) {
        return false;
    }
    // Everything the child needs is prepared before fork: after it only exec and _exit run.
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const auto& arg : argv) {
        // The pointers borrow the strings of argv, which outlive both forks; execve takes
        // non-const pointers but does not change the text.
        args.push_back(const_cast<char*>(arg.c_str()));
    }
    args.push_back(nullptr);
    int ready[2];
    if (::pipe2(ready, O_CLOEXEC) != 0) {
        return false;
    }
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(ready[0]);
        ::close(ready[1]);
        return false;
    }
    if (child == 0) {
        // The intermediate child exits at once so the handler is adopted by init, not left
        // as our zombie. A failed exec reports through the pipe.
        ::close(ready[0]);
        const pid_t grandchild = ::fork();
        if (grandchild == 0) {
            ::execve(program.c_str(), args.data(), environ);
            const char failed = 1;
            [[maybe_unused]] const auto written = ::write(ready[1], &failed, 1);
            ::_exit(127);
        }
        ::_exit(grandchild < 0 ? 1 : 0);
    }
    ::close(ready[1]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    char failed = 0;
    ssize_t got = 0;
    // A successful exec closes the last write end, so read returns 0. A failed one leaves a byte
    // and read returns 1. This works because the parent has closed its own write end; otherwise
    // read would wait forever.
    do {
        got = ::read(ready[0], &failed, 1);
    } while (got < 0 && errno == EINTR);
    ::close(ready[0]);
    // The exit status covers a second fork that failed: nothing is written to the pipe then, so
    // got alone would look like success.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 && got == 0;
}

}  // namespace Platform
